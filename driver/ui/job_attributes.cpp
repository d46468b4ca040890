// DrvQueryJobAttributes: pages per sheet, page order and copies split between the print
// processor and the driver, computed in a block of the driver's own and handed out by level.
#include "driver/ui/job_attributes.h"

#include "driver/common/media_table.h"
#include "driver/common/printer_data.h"
#include "driver/common/selfdmode.h"
#include "driver/ddi/engine/engine.h"
#include "driver/ui/entry_points.h"

#include <algorithm>
#include <memory>
#include <new>

namespace k7::ui {
namespace {

namespace dm = ddi::devmode;
using drv::Field;
using drv::SelfDMode;

constexpr int kJobAttributesMode = 20;
// Printer names as the job's settings are built for them: 31 characters and a 0.
constexpr std::size_t kJobPrinterNameBytes = 64;
// The public pages-per-sheet value that asks for one page per sheet.
constexpr std::uint32_t kOneUp = 2;
// The devmode duplex value meaning one-sided; PageOrder treats any other value as duplex.
constexpr std::uint16_t kSimplex = 1;

// Level 4 fields: the print processor lays pages out left to right, prints no booklet,
// does its own duplexing and scales nothing.
constexpr std::uint32_t kDuplexFlags = 2;
constexpr std::uint32_t kPagesPerSheetDirection = 1;
constexpr std::uint32_t kBookletFlags = 0;
constexpr std::uint32_t kScalingPercent = 100;

// The job's device mode: read within its size, and written (its collate field) only there.
class JobDevMode {
public:
    // A null devmode gives an empty input span, so the view reads nothing and SetCollate writes
    // nothing.
    JobDevMode(std::uint8_t* bytes, std::size_t size)
        : bytes_(bytes), input_(bytes ? std::span<const std::uint8_t>(bytes, size) : std::span<const std::uint8_t>()),
          view_(input_) {}
    std::span<const std::uint8_t> Input() const { return input_; }
    const dm::View& View() const { return view_; }
    void SetCollate(std::int32_t value) {
        // Writes only when the readable part of the devmode covers both bytes of the collate
        // field.
        if (view_.Readable() >= dm::kCollate + 2) ddi::StoreU16(bytes_ + dm::kCollate, static_cast<std::uint16_t>(value));
    }

private:
    std::uint8_t* bytes_;
    std::span<const std::uint8_t> input_;
    // Declared after input_ so that input_ is already initialized when view_ is built over it.
    dm::View view_;
};

void PagesPerSheet(JobAttributes& a, const SelfDMode& r, const drv::PrintProcCaps& caps, const dm::View& job) {
    switch (drv::OptionCode(drv::g_PPMList_Nup, r.Get(Field::NupSelect))) {
    case 1: a.job_pages_per_sheet = a.driver_pages_per_sheet = 1; break;
    case 2: {
        a.job_pages_per_sheet = a.driver_pages_per_sheet = 1;
        std::int32_t pages = r.Get(Field::NupPages);
        // The job keeps one page per sheet when the record asks for 0 pages or when the job's
        // devmode already asks for one-up.
        if (pages == 0 || job.U32(dm::kNup) == kOneUp) break;
        // The listed counts are the first caps[kCapsNupCount] entries of caps, with that count
        // clamped to 0 to 32; for example, a count of 3 gives the first three entries.
        auto listed = std::span(caps).first(static_cast<std::size_t>(std::clamp(caps[drv::kCapsNupCount], 0, 32)));
        if (std::find(listed.begin(), listed.end(), pages) == listed.end()) break;
        a.job_pages_per_sheet = static_cast<std::uint32_t>(pages);
        // A set NupOption turns borders back on; Compute set border_flags to 1 beforehand.
        if (r.Get(Field::NupOption)) a.border_flags = 0;
        break;
    }
    // Any other option code leaves the pages-per-sheet fields as they were loaded from the
    // caller's block.
    default: break;
    }
}

void PageOrder(JobAttributes& a, const SelfDMode& r, const drv::PrintProcCaps& caps) {
    switch (drv::OptionCode(drv::g_PPMList_POreder, r.Get(Field::PageOrderSelect))) {
    case 1:
        a.job_page_order = 0;
        a.driver_page_order = 0;
        break;
    case 2:
        if (r.Get(Field::BookletPrint)) {
            bool duplex = (r.U32(dm::kFields) & dm::kFieldDuplex) && r.U16(dm::kDuplex) != kSimplex;
            // Booklet order is used only when the devmode marks its duplex field as set, the
            // duplex value is not simplex, and the print processor supports booklets; otherwise
            // the job gets order 0.
            a.job_page_order = duplex && caps[drv::kCapsBooklet] ? kOrderBooklet : 0;
        } else {
            a.job_page_order = static_cast<std::uint32_t>(r.Get(Field::ReversePageOrder));
            // Reverse order survives only if the capabilities include the reverse bit; for
            // example, a ReversePageOrder of 1 with caps value 0 gives order 0, and other record
            // values pass through unchanged.
            if (a.job_page_order == 1) a.job_page_order = static_cast<std::uint32_t>(caps[drv::kCapsPageOrder]) & kOrderReverse;
        }
        a.driver_page_order = 0;
        break;
    default: break;
    }
}

void Copies(JobAttributes& a, const SelfDMode& r, const drv::PrintProcCaps& caps, JobDevMode& job) {
    const std::int32_t n = r.Get(Field::Copies);
    const std::int32_t collate = r.Get(Field::Collate);
    switch (drv::OptionCode(drv::g_PPMList_Copy, r.Get(Field::CopySelect))) {
    case 1:
        a.job_copies = a.driver_copies = 1;
        // When the driver handles copies itself, collation is cleared in the job's devmode.
        job.SetCollate(0);
        break;
    case 2:
        job.SetCollate(collate);
        if (n <= 1) {
            a.job_copies = a.driver_copies = 1;
        } else if (n < caps[drv::kCapsMaxCopies]) {
            const std::int32_t most = drv::UduGetCopiesMaxCount(r);
            // With collation the job makes all n copies and the driver makes one; without it both
            // are bounded by the most copies the record allows. For example, n of 5 with most of 3
            // gives job 3 and driver 3.
            a.job_copies = static_cast<std::uint32_t>(collate == 1 ? n : std::min(n, most));
            a.driver_copies = static_cast<std::uint32_t>(collate == 1 ? 1 : most);
        } else {
            // At or above the processor's maximum, both counts are n.
            a.job_copies = a.driver_copies = static_cast<std::uint32_t>(n);
        }
        break;
    case 3:
        a.job_copies = a.driver_copies = static_cast<std::uint32_t>(n);
        job.SetCollate(collate);
        break;
    default: break;
    }
}

// TRUE when the print processor does part of the work; the fields stay as they came when
// no selector offers work to it or its capabilities cannot be read.
bool Compute(JobAttributes& a, const SelfDMode& r, platform::Printer* printer, std::u16string_view name,
             JobDevMode& job) {
    // Code 2 in any of the three selectors offers work to the print processor.
    const bool offered = drv::OptionCode(drv::g_PPMList_Nup, r.Get(Field::NupSelect)) == 2 ||
                         drv::OptionCode(drv::g_PPMList_POreder, r.Get(Field::PageOrderSelect)) == 2 ||
                         drv::OptionCode(drv::g_PPMList_Copy, r.Get(Field::CopySelect)) == 2;
    if (!offered) return false;
    drv::PrintProcCaps caps{};
    // When the capabilities cannot be read, false is returned and no field is touched.
    if (!drv::RtcGetPrintProcCaps(printer, name, {}, drv::kPrintProcCapsValue, caps)) return false;
    // Set to 1 before PagesPerSheet, which may clear it.
    a.border_flags = 1;
    PagesPerSheet(a, r, caps, job.View());
    PageOrder(a, r, caps);
    Copies(a, r, caps, job);
    return true;
}

}  // namespace

std::size_t JobAttributesSize(std::uint32_t level) {
    // Levels 0 and above 4 give 0; for example, level 3 gives 36.
    return level >= 1 && level <= kMaxJobAttributesLevel ? kJobAttributesSize[level - 1] : 0;
}

// The caller must pass at least JobAttributesSize(level) bytes; no length is checked here.
JobAttributes LoadJobAttributes(std::span<const std::uint8_t> block, std::uint32_t level) {
    JobAttributes a;
    const std::uint8_t* p = block.data();
    std::uint32_t* first[] = {&a.job_pages_per_sheet, &a.driver_pages_per_sheet, &a.border_flags, &a.job_page_order,
                              &a.driver_page_order,   &a.job_copies,             &a.driver_copies};
    // The seven level-1 fields sit at 4-byte steps from offset 0 to 24, in the order of the array.
    for (std::size_t i = 0; i < std::size(first); ++i) *first[i] = ddi::LoadU32(p + 4 * i);
    if (level >= 2) a.colour_optimisation = ddi::LoadU32(p + 28);
    if (level >= 3) {
        a.print_quality = ddi::LoadU16(p + 32);
        a.y_resolution = ddi::LoadU16(p + 34);
    }
    if (level >= 4) {
        a.duplex_flags = ddi::LoadU32(p + 36);
        a.pages_per_sheet_direction = ddi::LoadU32(p + 40);
        a.booklet_flags = ddi::LoadU32(p + 44);
        a.horizontal_scaling = ddi::LoadU32(p + 48);
        a.vertical_scaling = ddi::LoadU32(p + 52);
    }
    return a;
}

// Writes exactly the fields that LoadJobAttributes reads for the same level, at the same offsets.
void StoreJobAttributes(const JobAttributes& a, std::span<std::uint8_t> block, std::uint32_t level) {
    std::uint8_t* p = block.data();
    const std::uint32_t first[] = {a.job_pages_per_sheet, a.driver_pages_per_sheet, a.border_flags, a.job_page_order,
                                   a.driver_page_order,   a.job_copies,             a.driver_copies};
    for (std::size_t i = 0; i < std::size(first); ++i) ddi::StoreU32(p + 4 * i, first[i]);
    if (level >= 2) ddi::StoreU32(p + 28, a.colour_optimisation);
    if (level >= 3) {
        ddi::StoreU16(p + 32, a.print_quality);
        ddi::StoreU16(p + 34, a.y_resolution);
    }
    if (level >= 4) {
        ddi::StoreU32(p + 36, a.duplex_flags);
        ddi::StoreU32(p + 40, a.pages_per_sheet_direction);
        ddi::StoreU32(p + 44, a.booklet_flags);
        ddi::StoreU32(p + 48, a.horizontal_scaling);
        ddi::StoreU32(p + 52, a.vertical_scaling);
    }
}

}  // namespace k7::ui

using namespace k7;
using namespace k7::ui;

K7_UI_EXPORT int DrvQueryJobAttributes(platform::Printer* printer, std::uint8_t* devmode, std::size_t devmode_size,
                                       std::uint32_t level, std::uint8_t* attributes, std::size_t attributes_size) {
    const std::size_t block_size = JobAttributesSize(level);
    // The level is checked before the buffer, so a bad level reports kErrorInvalidLevel even when
    // attributes is null.
    if (block_size == 0) {
        ddi::SetLastError(ddi::kErrorInvalidLevel);
        return 0;
    }
    if (!attributes || attributes_size < block_size) {
        ddi::SetLastError(ddi::kErrorInvalidParameter);
        return 0;
    }
    std::uint8_t name_bytes[kJobPrinterNameBytes];
    // A failure to get the printer name returns 0 without setting an error code here.
    if (!drv::RtcGetPrinterInfo(printer, {}, name_bytes, drv::kInfoPrinterName)) return 0;
    const std::u16string name = drv::NameFromBuffer(name_bytes);
    std::unique_ptr<drv::SelfDMode> record(new (std::nothrow) drv::SelfDMode);
    if (!record) {
        ddi::SetLastError(ddi::kErrorNotEnoughMemory);
        return 0;
    }
    JobDevMode job(devmode, devmode_size);
    // The record is built from the job's devmode, as far as its size allows.
    if (!drv::CfcConvertSelfDMode(record->bytes, job.Input(), printer, name, 0,
                                  drv::kConvertCopyRecord | drv::kConvertMergeAlways, kJobAttributesMode))
        return 0;
    std::span<std::uint8_t> block(attributes, block_size);
    // The caller's block is loaded first, so the fields that Compute leaves alone are written back
    // unchanged.
    JobAttributes work = LoadJobAttributes(block, level);
    const bool result = Compute(work, *record, printer, name, job);
    // The fields of higher levels are set whatever Compute returned; print quality and Y
    // resolution come from the job's devmode.
    if (level >= 2) work.colour_optimisation = 0;
    if (level >= 3) {
        work.print_quality = static_cast<std::uint16_t>(job.View().U16(ddi::devmode::kPrintQuality));
        work.y_resolution = static_cast<std::uint16_t>(job.View().U16(ddi::devmode::kYResolution));
    }
    if (level >= 4) {
        work.duplex_flags = kDuplexFlags;
        work.pages_per_sheet_direction = kPagesPerSheetDirection;
        work.booklet_flags = kBookletFlags;
        work.horizontal_scaling = work.vertical_scaling = kScalingPercent;
    }
    StoreJobAttributes(work, block, level);
    // 1 only when the print processor takes part of the work; the block is written either way.
    return result ? 1 : 0;
}
