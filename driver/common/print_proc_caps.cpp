// The print processor's capabilities for N-up, page order and copies, from the printer's data.
#include "driver/common/printer_data.h"

#include <algorithm>

namespace k7::drv {
namespace {

// Folds only ASCII A to Z; other characters must match exactly.
char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return AsciiLower(x) == AsciiLower(y); });
}

bool ProcessorReadable(platform::Printer* printer, std::u16string_view device_name, std::u16string_view expected) {
    std::uint8_t name[520];
    // The processor name must be readable even when any name is accepted.
    if (!RtcGetPrinterInfo(printer, device_name, name, kInfoPrintProcessor)) return false;
    return expected.empty() || SameIgnoringCase(NameFromBuffer(name), expected);
}

// Level, N-up option bits, page order flags, largest copy count; a value of another size
// cannot be read.
bool ReadCapsValue(platform::Printer* printer, std::u16string_view device_name, std::u16string_view value_name,
                   std::uint32_t values[4]) {
    std::uint8_t bytes[kPrintProcCapsSize];
    std::uint32_t needed = 0;
    // The value must be exactly 16 bytes: four 32-bit words at offsets 0, 4, 8 and 12.
    if (!RtcReadRegData(printer, device_name, value_name, bytes, &needed) || needed != kPrintProcCapsSize) return false;
    for (int i = 0; i < 4; ++i) values[i] = ddi::LoadU32(bytes + 4 * i);
    return true;
}

}  // namespace

int RtcGetPrintProcCaps(platform::Printer* printer, std::u16string_view device_name,
                        std::u16string_view expected_processor, std::u16string_view value_name, PrintProcCaps& caps) {
    // The block is zeroed first, so every early return of 0 leaves it all zeros.
    caps.fill(0);
    std::uint32_t raw_only = 0;
    // A raw-only printer yields no capabilities. If the attribute cannot be read, the check is
    // skipped rather than failing.
    if (RtcGetPrinterAttribute(printer, device_name, kAttributeRawOnly, &raw_only) && raw_only) return 0;
    if (!ProcessorReadable(printer, device_name, expected_processor)) return 0;
    std::uint32_t values[4];
    // Only level 1 is accepted.
    if (!ReadCapsValue(printer, device_name, value_name, values) || values[0] != 1) return 0;
    std::int32_t count = 0;
    for (int bit = 0; bit < 32; ++bit) {
        // Each set bit b adds the N-up value b + 1. For example, 0x0B has bits 0, 1 and 3, giving
        // 1, 2 and 4 in slots 0 to 2 and a count of 3. At most 32 bits fill slots 0 to 31.
        if (values[1] & (1u << bit)) caps[static_cast<std::size_t>(count++)] = bit + 1;
    }
    caps[kCapsNupCount] = count;
    caps[kCapsPageOrder] = static_cast<std::int32_t>(values[2]);
    // Booklet mirrors the 0x2 bit of the page order flags, which also stay whole in
    // kCapsPageOrder.
    caps[kCapsBooklet] = (values[2] & kPageOrderBooklet) ? 1 : 0;
    caps[kCapsMaxCopies] = static_cast<std::int32_t>(values[3]);
    return 1;
}

int RtcCheckPrintProcCaps(platform::Printer* printer, std::u16string_view device_name,
                          std::u16string_view expected_processor, std::u16string_view value_name) {
    std::uint32_t attributes = 0;
    // Mask 0 returns the whole word. Here an unreadable attribute refuses, unlike
    // RtcGetPrintProcCaps.
    if (!RtcGetPrinterAttribute(printer, device_name, 0, &attributes)) return 0;
    if (attributes & (kAttributeDirect | kAttributeRawOnly)) return 0;
    std::uint8_t port[520];
    // The port match ignores case, so "file:" is also refused.
    if (RtcGetPrinterInfo(printer, device_name, port, kInfoPortName) && SameIgnoringCase(NameFromBuffer(port), u"FILE:"))
        return 0;
    if (!ProcessorReadable(printer, device_name, expected_processor)) return 0;
    std::uint32_t values[4];
    // The four words are read only to prove the value exists and is exactly 16 bytes.
    return ReadCapsValue(printer, device_name, value_name, values) ? 1 : 0;
}

}  // namespace k7::drv
