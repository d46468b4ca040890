// The per-user profile: integer values in sections of an INI file under the user's config folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace k7::platform {

// $XDG_CONFIG_HOME (default ~/.config) / company / application.conf
std::filesystem::path ProfilePath(std::string_view company, std::string_view application);

// Reads and writes integer values; a missing file, section or key reads as the default.
// Every write rewrites the file whole (through a temporary file and a rename), so a
// failed write never leaves a half-written profile.
class Profile {
public:
    explicit Profile(std::filesystem::path file);
    static Profile ForApplication(std::string_view company, std::string_view application) {
        return Profile(ProfilePath(company, application));
    }

    const std::filesystem::path& File() const { return file_; }
    // A value that is not a whole decimal number (leading sign allowed) reads as the default.
    int GetInt(std::string_view section, std::string_view key, int default_value) const;
    // New keys are appended to the end of their section, so the order of first writes is kept.
    bool WriteInt(std::string_view section, std::string_view key, int value) const;
    // A value as text, blanks around it removed; nullopt when the key is missing.
    std::optional<std::string> GetString(std::string_view section, std::string_view key) const;
    // False, writing nothing, for a value holding a line break.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value) const;

private:
    std::filesystem::path file_;
};

}  // namespace k7::platform
