// Device events: the suppress flag that drops a job's pages when the print processor cannot
// carry out the N-up, page order or copy count the job asks for.
#include "driver/render/device_setup.h"

#include <algorithm>

namespace k7::render {
namespace {

using drv::Field;
namespace dm = ddi::devmode;

constexpr std::uint32_t kNupOnePage = 2;
constexpr std::uint16_t kSimplex = 1;

// Returns true when a job asks the print processor for N-up, page order or copies (option code 2
// in each list) that its capabilities cannot meet. d.caps is refreshed only when at least one of
// the three checks applies.
bool Suppressed(DeviceState& d, const drv::SelfDMode& r) {
    const bool check_nup = drv::OptionCode(drv::g_PPMList_Nup, r.Get(Field::NupSelect)) == 2;
    const bool check_order = drv::OptionCode(drv::g_PPMList_POreder, r.Get(Field::PageOrderSelect)) == 2;
    const bool check_copies = drv::OptionCode(drv::g_PPMList_Copy, r.Get(Field::CopySelect)) == 2;
    if (check_nup || check_order || check_copies)
        drv::RtcGetPrintProcCaps(d.printer ? d.printer->printer : nullptr, PrinterName(d), {},
                                 drv::kPrintProcCapsValue, d.caps);
    const drv::PrintProcCaps& caps = d.caps;

    if (check_nup) {
        std::int32_t pages = r.Get(Field::NupPages);
        // Only the first caps[kCapsNupCount] entries, clamped to 0..32, are searched. For example,
        // a count of 3 searches caps[0] to caps[2].
        auto listed_end = caps.begin() + std::clamp(caps[drv::kCapsNupCount], 0, 32);
        // A page count of 0, or the one-page N-up value 2, never suppresses.
        if (pages != 0 && r.U32(dm::kNup) != kNupOnePage && std::find(caps.begin(), listed_end, pages) == listed_end)
            return true;
    }
    if (check_order) {
        if (r.Get(Field::BookletPrint)) {
            // Booklet printing needs duplex to be flagged in the fields and set to something other
            // than simplex (1), and the caps must also report booklet support.
            bool duplex = (r.U32(dm::kFields) & dm::kFieldDuplex) && r.U16(dm::kDuplex) != kSimplex;
            if (!duplex || !caps[drv::kCapsBooklet]) return true;
        } else if (r.Get(Field::ReversePageOrder) == 1 && !(caps[drv::kCapsPageOrder] & drv::kPageOrderReverse)) {
            return true;
        }
    }
    std::int32_t copies = r.Get(Field::Copies);
    // For example, with a maximum of 10, a request for 11 copies suppresses and 10 does not. Zero
    // copies never suppresses.
    return check_copies && copies != 0 && caps[drv::kCapsMaxCopies] < copies;
}

}  // namespace

// Always returns 1. The enable event clears suppress. The surface-enabled event only ever sets it,
// and only when the caps check passes and Suppressed finds an unmet request. Other events leave it
// unchanged.
int UdgInitUserDevice(DeviceState& d, const drv::SelfDMode& record, int event) {
    if (event == kEventEnable) {
        d.suppress = 0;
    } else if (event == kEventSurfaceEnabled) {
        platform::Printer* printer = d.printer ? d.printer->printer : nullptr;
        if (drv::RtcCheckPrintProcCaps(printer, PrinterName(d), {}, drv::kPrintProcCapsValue) &&
            Suppressed(d, record))
            d.suppress = 1;
    }
    return 1;
}

}  // namespace k7::render
