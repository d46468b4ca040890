// The application's default format: the nine values given to every new page, kept in the profile.
#pragma once

#include "editor/core/page.h"
#include "platform/profile.h"

#include <string_view>

namespace k7::editor {

inline constexpr std::string_view kProfileCompany = "Orvella Works";
inline constexpr std::string_view kProfileApplication = "K-7DuoPC";
inline constexpr std::string_view kFormatSection = "Format";

// Reads the section "Format" (a missing key gives the built-in default) and replaces every
// value outside its range by the field's replacement.
PageFormat LoadDefaultFormat(const platform::Profile& profile);
// The stored values as they are, without range repair (what the Default Setting and
// Read Format dialogs show).
PageFormat ReadProfileFormat(const platform::Profile& profile);
// Writes all nine keys; the profile reports no failure to the user.
void WriteDefaultFormat(const platform::Profile& profile, const PageFormat& format);

// The application object's default format and the profile it is loaded from.
class DefaultFormat {
public:
    // Loads at once, as the application does at start-up.
    explicit DefaultFormat(platform::Profile profile);

    const PageFormat& Get() const { return format_; }
    void Set(const PageFormat& format) { format_ = format; }
    // Loads again from the profile, with range repair.
    void Reload() { format_ = LoadDefaultFormat(profile_); }
    PageFormat ReadStored() const { return ReadProfileFormat(profile_); }
    void Write(const PageFormat& format) const { WriteDefaultFormat(profile_, format); }
    const platform::Profile& Profile() const { return profile_; }

private:
    platform::Profile profile_;
    PageFormat format_;
};

}  // namespace k7::editor
