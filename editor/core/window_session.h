// What the editor keeps in the profile between runs: the last four files and the window's
// place, and fitting that place onto the screen it opens on.
#pragma once

#include "platform/profile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace k7::editor {

inline constexpr std::size_t kRecentFileCount = 4;

// The remembered files, the most recent first.
std::vector<std::string> LoadRecentFiles(const platform::Profile& profile);
// Puts path first (once) and keeps four; returns the new list.
std::vector<std::string> RememberRecentFile(const platform::Profile& profile, const std::string& path);

struct WindowRect {
    int x, y, width, height;
    bool operator==(const WindowRect&) const = default;
};

// The window's last place; nullopt before the first exit or for a place with no size.
std::optional<WindowRect> LoadWindowRect(const platform::Profile& profile);
void SaveWindowRect(const platform::Profile& profile, const WindowRect& rect);
// The rectangle moved and, when it is larger than the screen's free area, shrunk so that it
// lies wholly inside it (all in the same, device-independent, units).
WindowRect FitToScreen(WindowRect rect, const WindowRect& screen);

}  // namespace k7::editor
