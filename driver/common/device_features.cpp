// The device's finishing, colour and unanswered queries, and its tray mapping.
#include "driver/common/device_features.h"

namespace k7::drv {

// Each support query answers 0, whatever the record holds.
int UduSupportDuplex(const SelfDMode&) { return 0; }
int UduSupportStaple(const SelfDMode&) { return 0; }
int UduSupportColor(const SelfDMode&) { return 0; }

// Each of these queries ignores the record and answers -1.
std::int32_t UduGetFileDepListCount(const SelfDMode&) { return -1; }
std::int32_t UduGetPersonalityListCount(const SelfDMode&) { return -1; }
std::int32_t UduGetMultiPageListCount(const SelfDMode&) { return -1; }
std::int32_t UduGetPrintRate(const SelfDMode&) { return -1; }
std::int32_t UduGetPrintRatePPM(const SelfDMode&) { return -1; }
std::int32_t UduGetPrinterManufacturer(const SelfDMode&) { return -1; }
std::int32_t UduGetPrinterModel(const SelfDMode&) { return -1; }
std::int32_t UduGetPrinterMemory(const SelfDMode&) { return -1; }
std::int32_t UduGetBinAdjust(const SelfDMode&) { return -1; }

// Every argument is ignored, and the answer is always row 0, the first paper in the list.
int UduMapTrayPaper(std::u16string_view, std::int32_t, int, int) { return 0; }

}  // namespace k7::drv
