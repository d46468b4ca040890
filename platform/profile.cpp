// INI-file profile: a small line-preserving reader and writer.
#include "platform/profile.h"

#include "platform/atomic_file.h"
#include "platform/user_folders.h"

#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

namespace k7::platform {
namespace {

// The trailing '\r' is also stripped, so files with CRLF line ends parse like LF ones.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// "[ Printer ]" gives "Printer". Callers compare the name case-sensitively.
bool IsSection(std::string_view line, std::string_view* name) {
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return false;
    *name = Trim(line.substr(1, line.size() - 2));
    return true;
}

// Only the first '=' splits the line, so a value may hold further '=' signs. The key is trimmed
// and compared case-sensitively.
bool IsKey(std::string_view line, std::string_view key, std::string_view* value) {
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || Trim(line.substr(0, eq)) != key) return false;
    *value = Trim(line.substr(eq + 1));
    return true;
}

// A missing or unreadable file gives no lines, which every caller treats as an empty profile.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

std::filesystem::path ProfilePath(std::string_view company, std::string_view application) {
    return UserConfigFolder() / std::string(company) / (std::string(application) + ".conf");
}

Profile::Profile(std::filesystem::path file) : file_(std::move(file)) {}

// The file is read again on every call. Keys before the first section header are never found. A
// section header that appears again re-enters that section, and the first matching key wins.
std::optional<std::string> Profile::GetString(std::string_view section, std::string_view key) const {
    bool in_section = false;
    for (const std::string& line : ReadLines(file_)) {
        std::string_view name, value;
        if (IsSection(line, &name))
            in_section = name == section;
        else if (in_section && IsKey(line, key, &value))
            return std::string(value);
    }
    return std::nullopt;
}

int Profile::GetInt(std::string_view section, std::string_view key, int default_value) const {
    std::optional<std::string> text = GetString(section, key);
    if (!text) return default_value;
    std::string_view value = *text;
    // The '+' is removed because from_chars does not accept it; "-5" parses. "12abc" and
    // out-of-range numbers give the default.
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    int result = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), result);
    if (ec != std::errc() || end != value.data() + value.size()) return default_value;
    return result;
}

bool Profile::WriteInt(std::string_view section, std::string_view key, int value) const {
    return WriteString(section, key, std::to_string(value));
}

bool Profile::WriteString(std::string_view section, std::string_view key, std::string_view value) const {
    // Refusing line breaks keeps each entry on a single line, so the file parses back the same
    // way.
    if (value.find_first_of("\r\n") != std::string_view::npos) return false;
    std::vector<std::string> lines = ReadLines(file_);
    std::string entry = std::string(key) + "=" + std::string(value);
    bool in_section = false, done = false;
    std::size_t insert_at = std::string::npos;
    // Within the target section, the first matching key is replaced. insert_at follows the last
    // non-blank line, so a new key goes before any blank lines: "[A]\nx=1\n\n[B]" with a new key y
    // becomes "[A]\nx=1\ny=…\n\n[B]". Scanning stops at the next section header.
    for (std::size_t i = 0; i < lines.size() && !done; ++i) {
        std::string_view name, old;
        if (IsSection(lines[i], &name)) {
            if (in_section) break;
            in_section = name == section;
            if (in_section) insert_at = i + 1;
        } else if (in_section) {
            if (IsKey(lines[i], key, &old)) {
                lines[i] = entry;
                done = true;
            } else if (!Trim(lines[i]).empty()) {
                insert_at = i + 1;
            }
        }
    }
    if (!done) {
        // When the section is missing, it is appended with its entry, after a blank line unless
        // the file already ends with one.
        if (insert_at == std::string::npos) {
            if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
            lines.push_back("[" + std::string(section) + "]");
            lines.push_back(entry);
        } else {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at), entry);
        }
    }
    std::string text;
    // Every other line is written back unchanged, each ending in '\n'; a kept '\r' preserves CRLF
    // ends.
    for (const std::string& l : lines) text += l + "\n";
    std::error_code ec;
    // An error here is ignored; the atomic write then fails and reports it.
    std::filesystem::create_directories(file_.parent_path(), ec);
    return WriteFileAtomically(file_, text);
}

}  // namespace k7::platform
