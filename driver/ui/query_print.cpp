// The entry points that accept everything or support nothing: print queries, document
// events and colour profiles.
#include "driver/ddi/engine/engine.h"
#include "driver/ui/entry_points.h"

using namespace k7;

namespace {

constexpr std::int32_t kDocumentEventUnsupported = 0;

}  // namespace

// Every device mode can be printed; no resource names a reason not to.
K7_UI_EXPORT int DevQueryPrint(platform::Printer*, const std::uint8_t*, std::size_t, std::uint32_t* resource_id) {
    if (resource_id) *resource_id = 0;
    return 1;
}

K7_UI_EXPORT int DevQueryPrintEx(ui::QueryPrintInfo*) { return 1; }

K7_UI_EXPORT std::int32_t DrvDocumentEvent(platform::Printer*, void*, std::int32_t, std::uint32_t, const void*,
                                           std::uint32_t, void*) {
    return kDocumentEventUnsupported;
}

K7_UI_EXPORT int DrvQueryColorProfile(platform::Printer*, const std::uint8_t*, std::size_t, std::uint32_t, void*,
                                      std::uint32_t*, std::uint32_t*) {
    ddi::SetLastError(ddi::kErrorNotSupported);
    return 0;
}
