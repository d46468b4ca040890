// A printer's own settings in the driver's per-printer store (the store's folder named
// after the application's printer): what it holds loaded and which choices it defaults to.
#pragma once

#include <string>

namespace k7::app {

struct PrinterSettings {
    int paper_code;   // the loaded medium
    int length;       // piece length, hundredths of a millimetre
    int dither_row;   // 0 None to 3 Line Art
    bool mirror;
};

// The printer's stored settings; the driver's defaults for a printer that has none.
PrinterSettings ReadPrinterSettings(const std::string& printer);

// Removes the printer's folder from the store (the printer was deleted).
void ForgetPrinterSettings(const std::string& printer);

}  // namespace k7::app
