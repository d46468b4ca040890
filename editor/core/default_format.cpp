// Profile load with range repair, and the profile write, in their key orders.
#include "editor/core/default_format.h"

#include <array>

namespace k7::editor {
namespace {

// Indexes into kFormatFields: the table's order with "CutLengthVal" moved last. Both the
// loader and the writer walk the keys in this order.
constexpr std::array<int, 9> kKeyOrder = {0, 1, 2, 3, 4, 5, 7, 8, 6};

PageFormat ReadFormat(const platform::Profile& profile, bool repair) {
    PageFormat format;
    for (int index : kKeyOrder) {
        const FormatField& f = kFormatFields[index];
        std::int32_t v = profile.GetInt(kFormatSection, f.key, f.default_value);
        if (repair && (v < f.min || v > f.max)) v = f.replacement;
        format.*f.member = v;
    }
    return format;
}

}  // namespace

PageFormat LoadDefaultFormat(const platform::Profile& profile) { return ReadFormat(profile, true); }

PageFormat ReadProfileFormat(const platform::Profile& profile) { return ReadFormat(profile, false); }

void WriteDefaultFormat(const platform::Profile& profile, const PageFormat& format) {
    for (int index : kKeyOrder) {
        const FormatField& f = kFormatFields[index];
        profile.WriteInt(kFormatSection, f.key, format.*f.member);
    }
}

DefaultFormat::DefaultFormat(platform::Profile profile) : profile_(std::move(profile)) { Reload(); }

}  // namespace k7::editor
