// Version block and installer choice.
#include "setup/installer_choice.h"

namespace k7::setup {

VersionInfo ToVersionInfo(const platform::OsVersion& version) {
    VersionInfo info;
    info.major = version.major;
    info.minor = version.minor;
    info.build = version.build;
    // Any family other than kNt is reported with the 9x platform id.
    info.platform_id =
        version.family == platform::OsFamily::kNt ? VersionInfo::kPlatformNt : VersionInfo::kPlatformWindows;
    return info;
}

std::optional<VersionInfo> QueryVersionInfo() {
    std::optional<platform::OsVersion> version = platform::TryQueryOsVersion();
    // A failed query yields no block rather than a zeroed one, so callers can tell failure from a
    // version of 0.
    if (!version) return std::nullopt;
    return ToVersionInfo(*version);
}

const char* ChooseInstaller(const VersionInfo& info) {
    // NT with major version 5, as in 5.1, still gets the old installer.
    return info.platform_id == VersionInfo::kPlatformNt && info.major > 5 ? kNewInstaller : kOldInstaller;
}

}  // namespace k7::setup
