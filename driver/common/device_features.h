// What the device offers besides its lists: finishing and colour support, the queries this
// device has no answer for, and the mapping of a tray's report to a paper.
#pragma once

#include <cstdint>
#include <string_view>

namespace k7::drv {

class SelfDMode;

// The device prints one side, unstapled, in black: each answers 0.
int UduSupportDuplex(const SelfDMode& record);
int UduSupportStaple(const SelfDMode& record);
int UduSupportColor(const SelfDMode& record);

// Queries the device has no answer for: each answers -1.
std::int32_t UduGetFileDepListCount(const SelfDMode& record);
std::int32_t UduGetPersonalityListCount(const SelfDMode& record);
std::int32_t UduGetMultiPageListCount(const SelfDMode& record);
std::int32_t UduGetPrintRate(const SelfDMode& record);
std::int32_t UduGetPrintRatePPM(const SelfDMode& record);
std::int32_t UduGetPrinterManufacturer(const SelfDMode& record);
std::int32_t UduGetPrinterModel(const SelfDMode& record);
std::int32_t UduGetPrinterMemory(const SelfDMode& record);
std::int32_t UduGetBinAdjust(const SelfDMode& record);

// The paper list index of the paper a tray reports (tray 0 is the first tray). The printer
// reports no value that names a paper, so every report maps to row 0.
int UduMapTrayPaper(std::u16string_view printer_name, std::int32_t reported, int tray, int flag);

}  // namespace k7::drv
