// Fuzz harness: CfcConvertSelfDMode with flags, mode, output size, device name, the printer's
// stored settings and the input device mode all taken from the input.
// Layout: flag byte, name byte, output size (16 bits); with a stored printer a store byte,
// the stored device mode's, "Private DevMode"'s and the capability value's lengths and bytes;
// the rest is the input device mode.
#include "driver/common/printer_data.h"
#include "driver/common/selfdmode.h"
#include "fuzz/devmode_compare.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/input_bytes.h"
#include "fuzz/temp_store.h"
#include "platform/printer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using namespace k7;
using drv::Field;
namespace dm = ddi::devmode;

namespace {

// Bits of the flag byte: the conversion's flags, then how the run is set up.
constexpr std::uint32_t kFlagBits[] = {drv::kConvertStoreExtended, drv::kConvertCopyDevMode, drv::kConvertMerge,
                                       drv::kConvertCopyRecord, drv::kConvertMergeAlways};
constexpr std::uint8_t kOlderSystem = 0x20;  // 5.1 instead of 6.x: another printer's mode is not merged
constexpr std::uint8_t kStoredPrinter = 0x40;  // the printer's stored data from the input, else no printer
constexpr std::uint8_t kModeOne = 0x80;        // mode 1 (copies taken without their bit), else 15

// Names a caller passes, each comparing equal to the name it leaves in a converted record.
constexpr std::u16string_view kNames[] = {u"K-7Duo", u"\\\\server\\K-7Duo,Ne00:", u"",
                                          u"K-7Duo at the cable workshop, second floor"};
constexpr std::u16string_view kStoredName = u"K-7Duo";
constexpr std::uint8_t kSentinel = 0xA5;

const platform::PrinterStore& Store() {
    static const platform::PrinterStore store(fuzz::TempStoreRoot() / "selfdmode");
    return store;
}

std::string_view Chars(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Replaces the printer's stored data by what the input holds: the default device mode,
// "Private DevMode" and the print processor's capabilities, each only when its bit is set.
void StoreFromInput(fuzz::InputBytes& in) {
    std::error_code ec;
    std::filesystem::remove_all(Store().PrinterFolder(kStoredName), ec);
    const std::uint8_t present = in.U8();
    const std::size_t devmode_size = in.U16() % 1024;
    const std::size_t private_size = in.U8();
    const std::size_t caps_size = in.U8() % 32;
    const auto devmode = in.Take(devmode_size);
    const auto extended = in.Take(private_size);
    const auto caps = in.Take(caps_size);
    if (present & 1) Store().WriteDefaultDevMode(kStoredName, Chars(devmode));
    if (present & 2)
        Store().WriteValue(kStoredName, drv::kPrivateDevModeValue, platform::kValueBinary, Chars(extended));
    if (present & 4) Store().WriteValue(kStoredName, drv::kPrintProcCapsValue, platform::kValueBinary, Chars(caps));
}

struct Run {
    platform::Printer* printer;
    std::u16string_view name;
    int mode;
};

int Convert(const Run& run, std::span<std::uint8_t> output, std::span<const std::uint8_t> input, std::uint32_t flags) {
    return drv::CfcConvertSelfDMode(output, input, run.printer, run.name, 0, flags, run.mode);
}

// A whole record as the conversion hands it out: this driver's, for this printer, with every
// table index and count in range; without stored data its public part is rebuilt from its
// private part.
void CheckRecord(const drv::SelfDMode& record, const Run& run) {
    K7_FUZZ_CHECK(drv::CfcQueryMySelfDMode(dm::View(std::span(record.bytes)), run.name) == 1);
    drv::SelfDMode repaired = record;
    drv::UdcNormalizeSelfDMode(repaired, nullptr, run.name, 0);
    K7_FUZZ_CHECK(repaired.bytes == record.bytes);
    if (!run.printer) {
        drv::SelfDMode rebuilt = record;
        drv::UdcUpdateCmnDModeArea(rebuilt, nullptr, run.name);
        K7_FUZZ_CHECK(rebuilt.bytes == record.bytes);
    }
}

// Converting a converted device mode again gives its settings back (without a printer there
// is no print processor to list pages per sheet).
void CheckReconversion(const Run& run, std::span<const std::uint8_t> converted) {
    std::vector<std::uint8_t> again(drv::kDevModeSize);
    K7_FUZZ_CHECK(Convert(run, again, converted, drv::kConvertCopyDevMode | drv::kConvertMerge) == 1);
    K7_FUZZ_CHECK(fuzz::SameSettings(converted, again, {}));
}

// The device mode a record is handed out as: its 344 bytes, or for a merged input of an older,
// smaller layout the input's public size of the public part and as much of the private part
// as the input's driver extra (at most 124) has room for, with that layout's sizes.
std::vector<std::uint8_t> DevModeFor(const drv::SelfDMode& record, bool merge, std::span<const std::uint8_t> input) {
    const bool older = merge && input.size() >= dm::kDriverExtra + 2 &&
                       ddi::LoadU16(input.data() + dm::kSize) < drv::kPublicSize;
    if (!older) return {record.bytes.begin(), record.bytes.begin() + drv::kDevModeSize};
    const std::uint16_t public_size = ddi::LoadU16(input.data() + dm::kSize);
    const auto extra = std::min<std::uint16_t>(ddi::LoadU16(input.data() + dm::kDriverExtra), drv::kPrivateSize);
    std::vector<std::uint8_t> devmode(record.bytes.begin(), record.bytes.begin() + public_size);
    devmode.insert(devmode.end(), record.bytes.begin() + drv::kPublicSize,
                   record.bytes.begin() + drv::kPublicSize + extra);
    if (public_size >= dm::kDriverExtra + 2) {
        ddi::StoreU16(devmode.data() + dm::kSpecVersion, ddi::LoadU16(input.data() + dm::kSpecVersion));
        ddi::StoreU16(devmode.data() + dm::kSize, public_size);
        ddi::StoreU16(devmode.data() + dm::kDriverExtra, extra);
    }
    return devmode;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::Printer stored_printer(Store(), std::u16string(kStoredName));
    fuzz::InputBytes in(data, size);
    const std::uint8_t choice = in.U8();
    std::uint32_t flags = 0;
    for (std::size_t bit = 0; bit < std::size(kFlagBits); ++bit)
        if (choice & (1u << bit)) flags |= kFlagBits[bit];
    const std::uint8_t name = in.U8();
    const std::size_t output_size = in.U16() % 1024;
    Run run{nullptr, kNames[name % std::size(kNames)], choice & kModeOne ? 1 : 15};
    if (choice & kStoredPrinter) {
        StoreFromInput(in);
        run.printer = &stored_printer;
        run.name = kStoredName;
    }
    if (choice & kOlderSystem) setenv("K7_OS_VERSION", "5.1", 1);
    else unsetenv("K7_OS_VERSION");
    const std::vector<std::uint8_t> input(in.Rest().begin(), in.Rest().end());

    // The reference first, since the run under test may store the extended part: the whole
    // record the same conversion builds.
    drv::SelfDMode record;
    const std::uint32_t merge = flags & (drv::kConvertMerge | drv::kConvertMergeAlways);
    if (flags != 0) {
        K7_FUZZ_CHECK(Convert(run, record.bytes, input, merge | drv::kConvertCopyRecord) == 1);
        CheckRecord(record, run);
        if (!run.printer) CheckReconversion(run, std::span(record.bytes).first(drv::kDevModeSize));
    }

    // Exactly as large as the caller says, so that a write past it is caught.
    std::vector<std::uint8_t> output(output_size, kSentinel);
    const int result = Convert(run, output, input, flags);
    if (flags == 0) {
        K7_FUZZ_CHECK(result == static_cast<int>(drv::kSelfDModeSize));
        K7_FUZZ_CHECK(std::all_of(output.begin(), output.end(), [](std::uint8_t b) { return b == kSentinel; }));
        return 0;
    }
    K7_FUZZ_CHECK(result == 0 || result == 1);
    const bool copy_devmode = (flags & drv::kConvertCopyDevMode) && !output.empty();
    const bool copy_record = (flags & drv::kConvertCopyRecord) && !output.empty();
    const std::vector<std::uint8_t> devmode = DevModeFor(record, merge != 0, input);

    // A failure says that the output cannot take what the flags copy into it.
    if (result == 0) {
        K7_FUZZ_CHECK((copy_devmode && output.size() < devmode.size()) ||
                      (copy_record && output.size() < drv::kSelfDModeSize));
        return 0;
    }
    // The whole record, copied last, covers the device mode.
    std::size_t written = 0;
    if (copy_record) {
        K7_FUZZ_CHECK(output.size() >= drv::kSelfDModeSize);
        K7_FUZZ_CHECK(std::equal(record.bytes.begin(), record.bytes.end(), output.begin()));
        written = drv::kSelfDModeSize;
    } else if (copy_devmode) {
        K7_FUZZ_CHECK(output.size() >= devmode.size());
        K7_FUZZ_CHECK(std::equal(devmode.begin(), devmode.end(), output.begin()));
        written = devmode.size();
    }
    K7_FUZZ_CHECK(std::all_of(output.begin() + static_cast<std::ptrdiff_t>(written), output.end(),
                              [](std::uint8_t b) { return b == kSentinel; }));
    return 0;
}
