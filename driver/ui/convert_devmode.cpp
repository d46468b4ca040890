// DrvConvertDevMode: an application's device mode converted for the printer, or the printer's
// own settings as the driver's default device mode.
#include "driver/common/selfdmode.h"
#include "driver/ddi/engine/engine.h"
#include "driver/ui/entry_points.h"
#include "platform/printer_open.h"

#include <span>

using namespace k7;

namespace {

constexpr int kConvertMode = 15;
constexpr int kDriverDefaultMode = 16;
constexpr auto kDevModeSize = static_cast<std::int32_t>(drv::kDevModeSize);

// Sets the engine's last error and returns 0, so each failure path returns FALSE in one statement.
int Fail(std::uint32_t error) {
    ddi::SetLastError(error);
    return 0;
}

// A null printer name becomes an empty view, so the null pointer is never read.
std::u16string_view NameOf(const char16_t* name) { return name ? std::u16string_view(name) : std::u16string_view(); }

// Converts into the caller's output and reports the size it holds: 344, or 0 on failure.
int Convert(platform::Printer& printer, std::span<const std::uint8_t> input, std::uint8_t* output,
            std::int32_t* size, std::uint32_t flags, int mode) {
    // The span is bounded by the caller's *size, which both callers have already checked is at
    // least 344.
    std::span<std::uint8_t> out(output, static_cast<std::size_t>(*size));
    bool ok = drv::CfcConvertSelfDMode(out, input, &printer, printer.Name(), 0, flags, mode) == 1;
    *size = ok ? kDevModeSize : 0;
    return ok ? 1 : 0;
}

}  // namespace

K7_UI_EXPORT int DrvConvertDevMode(const char16_t* printer_name, const std::uint8_t* input, std::size_t input_size,
                                   std::uint8_t* output, std::int32_t* size, std::uint32_t mode) {
    // Mode 2 (kConvertDevMode351) has no branch, so it ends in the invalid-parameter failure
    // below.
    if (mode == kConvertDevMode) {
        if (!input || !output || !size) return Fail(ddi::kErrorInvalidParameter);
        if (*size < kDevModeSize) return Fail(ddi::kErrorInsufficientBuffer);
        auto printer = platform::OpenPrinter(NameOf(printer_name));
        if (!printer) return Fail(ddi::kErrorInvalidParameter);
        return Convert(*printer, {input, input_size}, output, size, drv::kConvertCopyDevMode | drv::kConvertMerge,
                       kConvertMode);
    }
    if (mode == kConvertDriverDefault) {
        if (!size) return Fail(ddi::kErrorInvalidParameter);
        // A null output with an adequate *size is answered like a size query: *size becomes 344
        // and the call fails with error 122.
        if (*size < kDevModeSize || !output) {
            *size = kDevModeSize;
            return Fail(ddi::kErrorInsufficientBuffer);
        }
        auto printer = platform::OpenPrinter(NameOf(printer_name));
        if (!printer) return Fail(ddi::kErrorInvalidParameter);
        // The input is empty and there is no merge flag, so the output comes from the printer's
        // settings alone.
        return Convert(*printer, {}, output, size, drv::kConvertCopyDevMode, kDriverDefaultMode);
    }
    return Fail(ddi::kErrorInvalidParameter);
}
