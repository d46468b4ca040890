// The installed message presenter, and the standard-error one used when there is none.
#include "platform/message_box.h"

#include "platform/utf16.h"

#include <iostream>
#include <mutex>

namespace k7::platform {
namespace {

std::mutex g_lock;
MessagePresenter g_presenter;

}  // namespace

void InstallMessagePresenter(MessagePresenter presenter) {
    std::lock_guard lock(g_lock);
    g_presenter = std::move(presenter);
}

void ShowMessageBox(const MessageBoxRequest& request) {
    MessagePresenter presenter;
    {
        std::lock_guard lock(g_lock);
        presenter = g_presenter;
    }
    if (presenter) {
        presenter(request);
        return;
    }
    std::cerr << (request.beep ? "\a" : "") << Utf16ToUtf8(request.caption) << ": " << Utf16ToUtf8(request.text)
              << std::endl;
}

}  // namespace k7::platform
