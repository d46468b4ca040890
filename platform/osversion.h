// The operating system's version as programs of the system query it, with an override for tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace k7::platform {

enum class OsFamily : std::uint8_t { kNt, kOther };
enum class OsProduct : std::uint8_t { kWorkstation, kServer };

struct OsVersion {
    OsFamily family = OsFamily::kNt;
    std::uint32_t major = 6;
    std::uint32_t minor = 1;
    std::uint32_t build = 7601;
    OsProduct product = OsProduct::kWorkstation;
};

// Reads "MAJOR.MINOR[.BUILD]" followed by any of the words nt, other, workstation, server,
// separated by spaces, e.g. "5.2.3790 server". nullopt for anything else.
std::optional<OsVersion> ParseOsVersion(std::string_view text);

// The version from K7_OS_VERSION when it parses, else the NT family 6.1 workstation.
OsVersion QueryOsVersion();
// As the system's own query: nullopt when K7_OS_VERSION is set but does not parse, which
// stands for a failed request.
std::optional<OsVersion> TryQueryOsVersion();

}  // namespace k7::platform
