// Settings persistence in the printer's stored data, and the spooler queries both drivers
// make: printer information by type, attributes, job names, print processor capabilities.
#pragma once

#include "driver/common/selfdmode.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace k7::platform {
class Printer;
}

namespace k7::drv {

// Stored data values.
inline constexpr std::u16string_view kPrivateDevModeValue = u"Private DevMode";
inline constexpr std::u16string_view kPrintProcCapsValue = u"PrintProcCaps_NT EMF 1.006";
inline constexpr std::size_t kPrintProcCapsSize = 16;

// Printer attribute bits.
inline constexpr std::uint32_t kAttributeDirect = 0x2;
inline constexpr std::uint32_t kAttributeRawOnly = 0x1000;

// What RtcGetPrinterInfo reads.
enum PrinterInfoType : int {
    kInfoDriverName = 0,
    kInfoDriverDirectoryVersion = 1,
    kInfoDriverDirectory = 2,
    kInfoDriverDirectoryVersion3 = 3,
    kInfoPrintProcessor = 4,
    kInfoDefaultDevMode = 10,
    kInfoDriverName2 = 11,
    kInfoPortName = 12,
    kInfoAttributes = 13,
    kInfoPrinterName = 14,
    kInfoAttributes4 = 20,
    kInfoAttributes5 = 30,
    kInfoDriverDirectoryVersion100 = 100,
    kInfoHelpFile = 110,
    kInfoDataFile = 111,
};

// Fills a 500-byte record from the printer's default device mode and "Private DevMode",
// or with defaults (Signature set) when either is foreign, short or missing; values
// outside their ranges are repaired. Always 1.
int RtcReadRegSelfDMode(SelfDMode& record, platform::Printer* printer, std::u16string_view device_name);
// Stores the extended part (bytes 344-499) as "Private DevMode"; 1 on success.
int RtcWriteRegSelfDMode(const SelfDMode& record, platform::Printer* printer, std::u16string_view device_name);

// Reads a stored value into buffer; 1 when it exists and fits. *needed is always the
// value's size (0 when there is none).
int RtcReadRegData(platform::Printer* printer, std::u16string_view device_name, std::u16string_view value_name,
                   std::span<std::uint8_t> buffer, std::uint32_t* needed);
// Stores a value; 0 when it cannot be stored, with the last error set to access denied (no
// permission on the store) or write fault (any other reason).
int RtcWriteRegData(platform::Printer* printer, std::u16string_view device_name, std::u16string_view value_name,
                    std::uint32_t type, std::span<const std::uint8_t> data);

// Clears buffer, then fills it by type: names as UTF-16LE with at most size / 2 - 1
// characters and a 0, attribute words as 4 bytes, the device mode as its bytes. 1 on success.
int RtcGetPrinterInfo(platform::Printer* printer, std::u16string_view device_name, std::span<std::uint8_t> buffer,
                      int type);
// The attribute word when mask is 0, else 1 or 0 as any masked bit is set.
int RtcGetPrinterAttribute(platform::Printer* printer, std::u16string_view device_name, std::uint32_t mask,
                           std::uint32_t* result);
// The job's document name into buffer (UTF-16LE, as RtcGetPrinterInfo); only flag 0 is served.
int RtcGetJobInfo(platform::Printer* printer, std::u16string_view printer_name, std::uint32_t job_id,
                  std::span<std::uint8_t> buffer, int flag);
// 1 for the queries 2, 3 and 4, else -1.
int UdcQueryDriverInfo(int query);

// Reads a 0-terminated UTF-16LE name from a buffer filled by the functions above.
std::u16string NameFromBuffer(std::span<const std::uint8_t> buffer);

// The print processor's capabilities: N-up values in 0-31, then their count, the page
// order flags, 1 for booklet, and the largest copy count.
using PrintProcCaps = std::array<std::int32_t, 36>;
inline constexpr std::size_t kCapsNupCount = 32;
inline constexpr std::size_t kCapsPageOrder = 33;
inline constexpr std::size_t kCapsBooklet = 34;
inline constexpr std::size_t kCapsMaxCopies = 35;
inline constexpr std::int32_t kPageOrderReverse = 0x1;
inline constexpr std::int32_t kPageOrderBooklet = 0x2;

// An empty expected name accepts any print processor. 1 on success; else the block stays 0.
int RtcGetPrintProcCaps(platform::Printer* printer, std::u16string_view device_name,
                        std::u16string_view expected_processor, std::u16string_view value_name, PrintProcCaps& caps);
// 1 when the capabilities apply: not printing directly, not raw-only, port not "FILE:",
// a print processor, and the capability value readable.
int RtcCheckPrintProcCaps(platform::Printer* printer, std::u16string_view device_name,
                          std::u16string_view expected_processor, std::u16string_view value_name);

}  // namespace k7::drv
