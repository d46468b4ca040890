// Reading a printer's settings record the way the driver builds it.
#include "driver/app/printer_settings.h"

#include "driver/common/selfdmode.h"
#include "platform/printer.h"
#include "platform/printer_store.h"
#include "platform/utf16.h"

#include <filesystem>
#include <system_error>

namespace k7::app {

// CfcConvertSelfDMode fills record.bytes from the printer's entry in the default store.
PrinterSettings ReadPrinterSettings(const std::string& printer) {
    const std::u16string name = platform::Utf8ToUtf16(printer);
    platform::Printer stored(platform::PrinterStore::Default(), name);
    drv::SelfDMode record;
    drv::CfcConvertSelfDMode(record.bytes, {}, &stored, name, 0, drv::kConvertCopyRecord, 1);
    using drv::Field;
    // Length is multiplied by 10, so a stored 1500 gives 15000 hundredths (150 mm); dither keeps
    // its low two bits, which are rows 0 to 3 of kDitheringNames; mirror is set only for
    // BytePosMode 1.
    return {record.Get(Field::PaperSize), record.Get(Field::PaperLength) * 10, record.Get(Field::GraphicsDither) & 3,
            record.Get(Field::BytePosMode) == 1};
}

void ForgetPrinterSettings(const std::string& printer) {
    const platform::PrinterStore store = platform::PrinterStore::Default();
    // A failure to remove is kept in the error code and ignored, so deleting a printer never
    // throws here.
    std::error_code ignored;
    std::filesystem::remove_all(store.PrinterFolder(platform::Utf8ToUtf16(printer)), ignored);
}

}  // namespace k7::app
