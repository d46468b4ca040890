// Recent files and the window's place in the profile.
#include "editor/core/window_session.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace k7::editor {
namespace {

constexpr std::string_view kRecentSection = "Recent File List";
constexpr std::array<std::string_view, kRecentFileCount> kRecentKeys = {"File1", "File2", "File3", "File4"};
constexpr std::string_view kWindowSection = "Window";

}  // namespace

std::vector<std::string> LoadRecentFiles(const platform::Profile& profile) {
    std::vector<std::string> files;
    // Missing or empty keys are skipped, so gaps close up and the order is kept.
    for (std::string_view key : kRecentKeys)
        if (std::optional<std::string> file = profile.GetString(kRecentSection, key); file && !file->empty())
            files.push_back(*file);
    return files;
}

std::vector<std::string> RememberRecentFile(const platform::Profile& profile, const std::string& path) {
    std::vector<std::string> files = LoadRecentFiles(profile);
    // Every copy of path (exact string match) goes before it is put first: [a,b,c,d] with c gives
    // [c,a,b,d]; with e, [e,a,b,c,d] is cut to [e,a,b,c].
    std::erase(files, path);
    files.insert(files.begin(), path);
    if (files.size() > kRecentFileCount) files.resize(kRecentFileCount);
    // Every key is written, unused ones empty, so stale entries are cleared and later skipped by
    // LoadRecentFiles.
    for (std::size_t i = 0; i < kRecentKeys.size(); ++i)
        profile.WriteString(kRecentSection, kRecentKeys[i], i < files.size() ? files[i] : std::string());
    return files;
}

std::optional<WindowRect> LoadWindowRect(const platform::Profile& profile) {
    WindowRect r{profile.GetInt(kWindowSection, "Left", 0), profile.GetInt(kWindowSection, "Top", 0),
                 profile.GetInt(kWindowSection, "Width", 0), profile.GetInt(kWindowSection, "Height", 0)};
    // Missing keys read as 0, so a place never saved has no size; the position itself is not
    // checked.
    if (r.width <= 0 || r.height <= 0) return std::nullopt;
    return r;
}

void SaveWindowRect(const platform::Profile& profile, const WindowRect& rect) {
    profile.WriteInt(kWindowSection, "Left", rect.x);
    profile.WriteInt(kWindowSection, "Top", rect.y);
    profile.WriteInt(kWindowSection, "Width", rect.width);
    profile.WriteInt(kWindowSection, "Height", rect.height);
}

WindowRect FitToScreen(WindowRect rect, const WindowRect& screen) {
    // Shrinking first keeps each clamp's upper bound at or above its lower one, as std::clamp
    // needs; screen {0,0,1920,1040} and rect {1800,-50,800,600} give x 1120, y 0.
    rect.width = std::min(rect.width, screen.width);
    rect.height = std::min(rect.height, screen.height);
    rect.x = std::clamp(rect.x, screen.x, screen.x + screen.width - rect.width);
    rect.y = std::clamp(rect.y, screen.y, screen.y + screen.height - rect.height);
    return rect;
}

}  // namespace k7::editor
