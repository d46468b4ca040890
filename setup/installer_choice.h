// The launcher's decision: which installer suits the operating system.
#pragma once

#include "platform/osversion.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace k7::setup {

// The classic version information block as the system fills it.
struct VersionInfo {
    static constexpr std::uint32_t kSize = 148;
    static constexpr std::uint32_t kPlatformWindows = 1;  // the 9x family
    static constexpr std::uint32_t kPlatformNt = 2;

    std::uint32_t size = kSize;
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t build = 0;
    std::uint32_t platform_id = 0;
    std::array<char, 128> service_pack{};
};

// The block from the platform's version query; nullopt when the query fails.
std::optional<VersionInfo> QueryVersionInfo();
VersionInfo ToVersionInfo(const platform::OsVersion& version);

// Installer paths relative to the current folder, written with the platform's separator.
inline constexpr const char* kNewInstaller = "./AppVer3/setup.exe";
inline constexpr const char* kOldInstaller = "./AppVer2/Install.exe";

// The NT platform above major version 5 gets the new installer; every other system the old one.
const char* ChooseInstaller(const VersionInfo& info);

}  // namespace k7::setup
