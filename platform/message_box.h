// Message boxes of the drivers' windowing side: shown by whichever presenter a host program
// installs (the sheet host's windows, a recorder in tests), else written to standard error.
#pragma once

#include <functional>
#include <string>

namespace k7::platform {

enum class MessageIcon { kNone, kError };

struct MessageBoxRequest {
    const void* owner = nullptr;  // the owning window, or none
    std::u16string caption;
    std::u16string text;
    MessageIcon icon = MessageIcon::kNone;
    bool foreground = false;
    bool beep = false;  // sound the alert before showing the box
};

using MessagePresenter = std::function<void(const MessageBoxRequest&)>;

// An empty presenter restores the standard-error one.
void InstallMessagePresenter(MessagePresenter presenter);
void ShowMessageBox(const MessageBoxRequest& request);

}  // namespace k7::platform
