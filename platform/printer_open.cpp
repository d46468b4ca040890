// Printers opened by name on the default printer store.
#include "platform/printer_open.h"

namespace k7::platform {

std::unique_ptr<Printer> OpenPrinter(std::u16string_view name) {
    if (name.empty() || name.size() >= kMaxPrinterNameChars) return nullptr;
    return std::make_unique<Printer>(PrinterStore::Default(), std::u16string(name));
}

}  // namespace k7::platform
