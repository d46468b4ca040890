// SelfDMode text fields, its field table for tools, and the print processor option lists.
#include "driver/common/selfdmode.h"

#include <algorithm>
#include <iterator>

namespace k7::drv {
namespace dm = ddi::devmode;

// Reads and writes the UTF-16 name fields of a SelfDMode, publishes a fixed table that maps each
// named field of the 500-byte record to its offset, byte size and value kind, and holds the print
// processor option lists with the lookup that turns a selector into an option code. Text collects
// characters two bytes apart from the given offset until it meets a 0 or reaches kNameChars, so a
// field with no 0 yields every slot. Tools walk SelfDModeFields or look up one entry by its exact
// name. OptionCode reads the option lists when the public part is rebuilt.
std::u16string SelfDMode::Text(std::size_t offset) const {
    std::u16string text;
    for (std::size_t i = 0; i < dm::kNameChars; ++i) {
        char16_t c = static_cast<char16_t>(U16(offset + 2 * i));
        if (c == 0) break;
        text.push_back(c);
    }
    return text;
}

// Every slot is written, so a shorter name clears what a longer earlier one left, and the last
// slot is always 0: a 40-character name keeps its first 31 characters, followed by the 0.
void SelfDMode::SetText(std::size_t offset, std::u16string_view text) {
    for (std::size_t i = 0; i < dm::kNameChars; ++i)
        SetU16(offset + 2 * i, i + 1 < dm::kNameChars && i < text.size() ? text[i] : 0);
}

namespace {

// Field values are the byte offsets themselves, so the cast gives the offset the table needs.
constexpr std::size_t At(Field f) { return static_cast<std::size_t>(f); }

// Public entries take their offsets from ddi::devmode and the rest from Field. Sizes are in bytes:
// 64 for each name field, and the record sizes for the two byte blocks.
constexpr FieldInfo kFields[] = {
    {"dmDeviceName", dm::kDeviceName, 64, FieldKind::kText},
    {"dmSpecVersion", dm::kSpecVersion, 2, FieldKind::kU16},
    {"dmDriverVersion", dm::kDriverVersion, 2, FieldKind::kU16},
    {"dmSize", dm::kSize, 2, FieldKind::kU16},
    {"dmDriverExtra", dm::kDriverExtra, 2, FieldKind::kU16},
    {"dmFields", dm::kFields, 4, FieldKind::kU32},
    {"dmOrientation", dm::kOrientation, 2, FieldKind::kI16},
    {"dmPaperSize", dm::kPaperSize, 2, FieldKind::kI16},
    {"dmPaperLength", dm::kPaperLength, 2, FieldKind::kI16},
    {"dmPaperWidth", dm::kPaperWidth, 2, FieldKind::kI16},
    {"dmScale", dm::kScale, 2, FieldKind::kI16},
    {"dmCopies", dm::kCopies, 2, FieldKind::kI16},
    {"dmDefaultSource", dm::kDefaultSource, 2, FieldKind::kI16},
    {"dmPrintQuality", dm::kPrintQuality, 2, FieldKind::kI16},
    {"dmColor", dm::kColor, 2, FieldKind::kI16},
    {"dmDuplex", dm::kDuplex, 2, FieldKind::kI16},
    {"dmYResolution", dm::kYResolution, 2, FieldKind::kI16},
    {"dmTTOption", dm::kTTOption, 2, FieldKind::kI16},
    {"dmCollate", dm::kCollate, 2, FieldKind::kI16},
    {"dmFormName", dm::kFormName, 64, FieldKind::kText},
    {"dmNup", dm::kNup, 4, FieldKind::kU32},
    {"dmMediaType", dm::kMediaType, 4, FieldKind::kU32},
    {"PaperSize", At(Field::PaperSize), 4, FieldKind::kI32},
    {"MediaType", At(Field::MediaType), 4, FieldKind::kI32},
    {"DefaultSource", At(Field::DefaultSource), 4, FieldKind::kI32},
    {"Orientation", At(Field::Orientation), 4, FieldKind::kI32},
    {"Copies", At(Field::Copies), 4, FieldKind::kI32},
    {"NupPages", At(Field::NupPages), 4, FieldKind::kI32},
    {"NupOption", At(Field::NupOption), 4, FieldKind::kI32},
    {"ReversePageOrder", At(Field::ReversePageOrder), 4, FieldKind::kI32},
    {"BookletPrint", At(Field::BookletPrint), 4, FieldKind::kI32},
    {"Collate", At(Field::Collate), 4, FieldKind::kI32},
    {"CustomWidth", At(Field::CustomWidth), 4, FieldKind::kI32},
    {"CustomLength", At(Field::CustomLength), 4, FieldKind::kI32},
    {"PaperLength", At(Field::PaperLength), 4, FieldKind::kI32},
    {"BytePosMode", At(Field::BytePosMode), 4, FieldKind::kI32},
    {"DitherMode", At(Field::DitherMode), 4, FieldKind::kI32},
    {"ResolutionIndex", At(Field::ResolutionIndex), 4, FieldKind::kI32},
    {"GraphicsDither", At(Field::GraphicsDither), 4, FieldKind::kI32},
    {"BitmapDither", At(Field::BitmapDither), 4, FieldKind::kI32},
    {"ColorAdjustment", At(Field::ColorAdjustment), ddi::kColourAdjustmentSize, FieldKind::kBytes},
    {"MarginSide", At(Field::MarginSide), 4, FieldKind::kI32},
    {"DitherOption", At(Field::DitherOption), 4, FieldKind::kI32},
    {"GrayOption", At(Field::GrayOption), 4, FieldKind::kI32},
    {"HalftoneSelect", At(Field::HalftoneSelect), 4, FieldKind::kI32},
    {"Option5", At(Field::Option5), 4, FieldKind::kI32},
    {"RasterOption", At(Field::RasterOption), 4, FieldKind::kI32},
    {"Signature", At(Field::Signature), 4, FieldKind::kU32},
    {"HalftoneInfo", At(Field::HalftoneInfo), ddi::kHalftoneInfoSize, FieldKind::kBytes},
    {"NupSelect", At(Field::NupSelect), 4, FieldKind::kI32},
    {"PageOrderSelect", At(Field::PageOrderSelect), 4, FieldKind::kI32},
    {"CollateSelect", At(Field::CollateSelect), 4, FieldKind::kI32},
    {"CopySelect", At(Field::CopySelect), 4, FieldKind::kI32},
    {"ReadyPaper1", At(Field::ReadyPaper1), 4, FieldKind::kI32},
    {"ReadyPaper2", At(Field::ReadyPaper2), 4, FieldKind::kI32},
};

}  // namespace

std::span<const FieldInfo> SelfDModeFields() { return kFields; }

const FieldInfo* FindSelfDModeField(std::string_view name) {
    // Linear, case-sensitive search on the exact name. It returns the first matching entry, which
    // points into the static table and so stays valid.
    auto it = std::find_if(std::begin(kFields), std::end(kFields), [name](const FieldInfo& f) { return f.name == name; });
    return it == std::end(kFields) ? nullptr : &*it;
}

const PpmOptionList g_PPMList_Nup = {2, {1, 2, 0}, 0, 2009};
const PpmOptionList g_PPMList_POreder = {2, {1, 2, 0}, 0, 2012};
const PpmOptionList g_PPMList_Collate = {2, {1, 2, 0}, 0, 2015};
const PpmOptionList g_PPMList_Copy = {2, {3, 2, 0}, 0, 0};

// With count 2, only selectors 0 and 1 pick a code. For g_PPMList_Nup, selector 1 gives 2, while
// selector 2 or -1 gives 0 even though codes has a third slot.
std::uint16_t OptionCode(const PpmOptionList& list, std::int32_t selector) {
    return selector >= 0 && selector < list.count ? list.codes[selector] : 0;
}

}  // namespace k7::drv
