// Printer names in the forms the drivers compare them in, and the operating system code.
#include "driver/common/selfdmode.h"

#include "platform/osversion.h"

#include <algorithm>
#include <array>

namespace k7::drv {

// Zero-fills the buffer, then copies the name cut short so the last element stays a terminator; a
// null name or an empty buffer gives nullptr and leaves the buffer untouched.
char16_t* RtcGetCmnDModeDeviceName(std::span<char16_t> buffer, const char16_t* name, int form) {
    if (!name || buffer.empty()) return nullptr;
    std::fill(buffer.begin(), buffer.end(), 0);
    std::u16string_view text(name);
    // Form 2 keeps what follows the last backslash, forms 1 and 2 stop at the first comma, and any
    // other form copies the whole name: a\b,c becomes b in form 2 and a\b in form 1.
    if (form == 2) {
        std::size_t slash = text.rfind(u'\\');
        if (slash != std::u16string_view::npos) text.remove_prefix(slash + 1);
    }
    if (form == 1 || form == 2) text = text.substr(0, text.find(u','));
    std::copy_n(text.begin(), std::min(text.size(), buffer.size() - 1), buffer.begin());
    return buffer.data();
}

std::u16string DeviceNameInForm(std::u16string_view name, int form) {
    // Names of 260 or more characters come back cut to 259; the copy supplies the terminator a
    // string_view may lack.
    std::array<char16_t, 260> buffer{};
    std::u16string copy(name);
    RtcGetCmnDModeDeviceName(buffer, copy.c_str(), form);
    return std::u16string(buffer.data());
}

// Version fields map to fixed codes: 5.2 with build 3790 gives 105 for a server product and 201
// otherwise, while any other 5.x or a major below 3 gives -1.
int RtcGetOSVersion() {
    platform::OsVersion v = platform::QueryOsVersion();
    bool nt = v.family == platform::OsFamily::kNt;
    if (v.major == 3) return 101;
    if (v.major == 4) return nt ? 102 : 2;
    if (v.major == 5) {
        if (v.minor == 0) return 103;
        if (v.minor == 1) return 104;
        if (v.minor == 2 && v.build == 3790) return v.product == platform::OsProduct::kServer ? 105 : 201;
        return -1;
    }
    if (v.major >= 6) return 106;
    return -1;
}

}  // namespace k7::drv
