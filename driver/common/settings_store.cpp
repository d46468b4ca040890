// The settings record kept with the printer: the default device mode and "Private DevMode".
#include "driver/common/printer_data.h"

#include "platform/printer_store.h"

namespace k7::drv {

// Loads the record from the printer's default device mode and its "Private DevMode" value. The
// record is normalized and kept only when the device mode is this driver's and exactly 156
// extended bytes are read. Otherwise defaults are built and given the signature. Reading always
// returns 1, and writing stores only bytes 344 to 499.
int RtcReadRegSelfDMode(SelfDMode& record, platform::Printer* printer, std::u16string_view device_name) {
    record.bytes.fill(0);
    std::span<std::uint8_t> devmode = std::span(record.bytes).first(kDevModeSize);
    if (RtcGetPrinterInfo(printer, device_name, devmode, kInfoDefaultDevMode) &&
        CfcQueryMySelfDMode(ddi::devmode::View(devmode), device_name)) {
        std::uint32_t needed = 0;
        if (RtcReadRegData(printer, device_name, kPrivateDevModeValue, record.Extended(), &needed) &&
            needed == kExtendedSize) {
            UdcNormalizeSelfDMode(record, printer, device_name, 0);
            return 1;
        }
    }
    UdcResetSelfDMode(record, printer, device_name);
    record.Set(Field::Signature, static_cast<std::int32_t>(kSignature));
    return 1;
}

int RtcWriteRegSelfDMode(const SelfDMode& record, platform::Printer* printer, std::u16string_view device_name) {
    return RtcWriteRegData(printer, device_name, kPrivateDevModeValue, platform::kValueBinary, record.Extended());
}

}  // namespace k7::drv
