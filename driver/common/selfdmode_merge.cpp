// Merging an application's device mode into the settings record, and the range repair that
// keeps every table index and count of a record inside its table.
#include "driver/common/media_table.h"
#include "driver/common/printer_data.h"
#include "driver/common/selfdmode.h"

#include <algorithm>

namespace k7::drv {
namespace dm = ddi::devmode;

namespace {

// Merges an application's device mode into the settings record and repairs values that are out of
// range. UdcMergeSelfDMode reads public fields only where their dmFields bit is set, and accepts
// each value only inside its range or when the paper, media, bin or resolution tables know it. It
// then takes print processor options, the ranged private fields in table order and the raw colour
// adjustment block, and ends by normalizing and rebuilding the public part. A refused value leaves
// the record's value in place. UdcNormalizeSelfDMode puts an unknown paper code, and each kRepairs
// field outside its range, back to a default.
bool In(std::int32_t v, std::int32_t lo, std::int32_t hi) { return v >= lo && v <= hi; }

std::int32_t Private(const dm::View& input, Field field) { return input.I32(static_cast<std::size_t>(field)); }

// Private values taken from the input each when inside its range and, for some, only while
// another setting of the record allows it.
struct RangedField {
    Field field;
    std::int32_t lo;
    std::int32_t hi;
    bool (*allowed)(const SelfDMode& record);
};

bool Always(const SelfDMode&) { return true; }
bool HalftoneSelectOne(const SelfDMode& r) { return r.Get(Field::HalftoneSelect) == 1; }
bool DitherModeZero(const SelfDMode& r) { return r.Get(Field::DitherMode) == 0; }
// DitherMode is taken first and only as 0 or 1. So GrayOption is taken only when the input's
// DitherMode was refused and the record already held 2 or 3.
bool DitherModeGray(const SelfDMode& r) { return In(r.Get(Field::DitherMode), 2, 3); }

// In order: a later condition sees the values taken before it.
constexpr RangedField kRangedFields[] = {
    {Field::DitherMode, 0, 1, Always},
    {Field::HalftoneSelect, 1, 2, Always},
    {Field::GraphicsDither, 0, 3, HalftoneSelectOne},
    {Field::BytePosMode, 0, 1, Always},
    {Field::MarginSide, 0, 1, Always},
    {Field::DitherOption, 0, 1, DitherModeZero},
    {Field::GrayOption, 0, 1, DitherModeGray},
    {Field::Option5, 0, 5, Always},
    {Field::RasterOption, 0, 3, Always},
};

// Values used as table indices or counts, with the range they must stay in and their default;
// a row index ranges over its table's rows.
struct Repair {
    Field field;
    std::int32_t lo;
    std::int32_t hi;
    std::int32_t fallback;
    // When rows is set, hi becomes rows - 1 and the listed hi is ignored. A table with 0 rows
    // gives hi -1, so the fallback 0 is always stored.
    int (*rows)(const SelfDMode&) = nullptr;
};

// For example, Copies 0 becomes 1, and Orientation 3 becomes landscape.
constexpr Repair kRepairs[] = {
    {Field::Orientation, kPortrait, kLandscape, kLandscape},
    {Field::Copies, 1, g_MaxCopies, 1},
    {Field::PaperLength, g_MinCut, g_MaxCut, 300},
    {Field::ResolutionIndex, 0, 0, 0, UduGetDevResoListCount},
    {Field::GraphicsDither, 0, 3, 0},
    {Field::BitmapDither, 0, 3, 0},
    {Field::DitherMode, 0, 3, 0},
    {Field::NupSelect, 0, 1, 1},
    {Field::PageOrderSelect, 0, 1, 0},
    {Field::CollateSelect, 0, 1, 1},
    {Field::CopySelect, 0, 1, 1},
    {Field::ReadyPaper1, 0, 0, 0, UduGetPaperListCount},
    {Field::ReadyPaper2, 0, 0, 0, UduGetPaperListCount},
};

void MergePrintProcessorOptions(SelfDMode& record, const dm::View& input, platform::Printer* printer,
                                std::u16string_view device_name) {
    PrintProcCaps caps{};
    // Nothing is taken when the capabilities cannot be read. Nothing is taken either when the
    // input's NupPages is 0 or is not among the listed page counts, whose number is
    // caps[kCapsNupCount] clamped to 0..32.
    if (!RtcGetPrintProcCaps(printer, device_name, {}, kPrintProcCapsValue, caps)) return;
    std::int32_t pages = Private(input, Field::NupPages);
    auto listed_end = caps.begin() + std::clamp(caps[kCapsNupCount], 0, 32);
    if (pages == 0 || std::find(caps.begin(), listed_end, pages) == listed_end) return;
    bool all_taken = true;
    for (Field field : {Field::NupOption, Field::ReversePageOrder, Field::BookletPrint}) {
        std::int32_t v = Private(input, field);
        if (In(v, 0, 1)) record.Set(field, v);
        else all_taken = false;
    }
    if (std::int32_t v = Private(input, Field::Collate); In(v, 0, 1)) record.Set(Field::Collate, v);
    // NupPages is stored only when all three options were in range, although each in-range option
    // was already stored. Collate does not count toward this.
    if (all_taken) record.Set(Field::NupPages, pages);
}

}  // namespace

void UdcMergeSelfDMode(SelfDMode& record, const dm::View& input, platform::Printer* printer,
                       std::u16string_view device_name, int mode) {
    // A shorter input changes nothing, not even normalization or the public rebuild.
    if (input.Readable() < kDevModeSize) return;
    const std::uint32_t fields = input.U32(dm::kFields);

    if (fields & dm::kFieldOrientation) {
        if (std::int32_t v = input.I16(dm::kOrientation); In(v, kPortrait, kLandscape)) record.Set(Field::Orientation, v);
    }
    if (fields & dm::kFieldPaperSize) {
        std::int32_t code = input.I16(dm::kPaperSize);
        // The width and length are checked even when the code itself is refused. A custom code
        // needs both inside the paper size limits, or neither is stored. Any other code takes
        // dmPaperLength as the cut length.
        if (UduGetPaperListIndex(record, code) >= 0) record.Set(Field::PaperSize, code);
        std::int32_t width = input.I16(dm::kPaperWidth);
        std::int32_t length = input.I16(dm::kPaperLength);
        if (code == kCustomPaperCode) {
            if (In(width, g_MinPaperSize[0], g_MaxPaperSize[0]) && In(length, g_MinPaperSize[1], g_MaxPaperSize[1])) {
                record.Set(Field::CustomWidth, width);
                record.Set(Field::CustomLength, length);
            }
        } else if (In(length, g_MinCut, g_MaxCut)) {
            record.Set(Field::PaperLength, length);
        }
    }
    if (fields & dm::kFieldMediaType) {
        if (std::int32_t v = input.I32(dm::kMediaType); UduGetMediaTypeListIndex(record, v) >= 0)
            record.Set(Field::MediaType, v);
    }
    if ((fields & dm::kFieldCopies) || mode == 1) {
        if (std::int32_t v = input.I16(dm::kCopies); In(v, 1, g_MaxCopies)) record.Set(Field::Copies, v);
    }
    if (fields & dm::kFieldCollate) {
        if (std::int32_t v = input.I16(dm::kCollate); In(v, 0, 1)) record.Set(Field::Collate, v);
    }
    if (fields & dm::kFieldDefaultSource) {
        if (std::int32_t v = input.I16(dm::kDefaultSource); UduGetBinListIndex(record, v) >= 0)
            record.Set(Field::DefaultSource, v);
    }
    if (fields & (dm::kFieldPrintQuality | dm::kFieldYResolution)) {
        // Every row whose horizontal and vertical values both match is stored, so the last match
        // wins. No match keeps the old index.
        for (int row = 0; row < UduGetDevResoListCount(record); ++row) {
            if (UduGetDevResoListHorz(record, row) == input.I16(dm::kPrintQuality) &&
                UduGetDevResoListVert(record, row) == input.I16(dm::kYResolution))
                record.Set(Field::ResolutionIndex, row);
        }
    }
    MergePrintProcessorOptions(record, input, printer, device_name);
    for (const RangedField& r : kRangedFields) {
        if (std::int32_t v = Private(input, r.field); In(v, r.lo, r.hi) && r.allowed(record)) record.Set(r.field, v);
    }
    // The block is copied raw, and only when its leading 16-bit size field holds
    // kColourAdjustmentSize.
    if (input.U16(static_cast<std::size_t>(Field::ColorAdjustment)) == ddi::kColourAdjustmentSize) {
        const auto* from = input.Bytes().data() + static_cast<std::size_t>(Field::ColorAdjustment);
        std::copy_n(from, ddi::kColourAdjustmentSize, record.ColourAdjustmentBytes().begin());
    }
    UdcNormalizeSelfDMode(record, printer, device_name, mode);
    // The rebuild runs whether or not normalization changed anything, so the public part always
    // shows the merged values.
    UdcUpdateCmnDModeArea(record, printer, device_name);
}

void UdcNormalizeSelfDMode(SelfDMode& record, platform::Printer* printer, std::u16string_view device_name, int) {
    bool changed = false;
    // Paper size has no fixed range, so it is checked against the paper list before the table
    // repairs.
    if (UduGetPaperListIndex(record, record.Get(Field::PaperSize)) < 0) {
        record.Set(Field::PaperSize, g_PaperResDefault);
        changed = true;
    }
    for (const Repair& r : kRepairs) {
        std::int32_t hi = r.rows ? r.rows(record) - 1 : r.hi;
        if (!In(record.Get(r.field), r.lo, hi)) {
            record.Set(r.field, r.fallback);
            changed = true;
        }
    }
    if (changed) UdcUpdateCmnDModeArea(record, printer, device_name);
}

}  // namespace k7::drv
