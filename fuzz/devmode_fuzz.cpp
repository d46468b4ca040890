// Fuzz harness: the interface driver's DrvConvertDevMode as applications call it, with the
// mode, the printer name, missing pointers, the size the caller declares and the input device
// mode taken from the input. The output buffer is never larger than the driver may fill (344
// bytes), even when the caller declares more, so any write past that is caught.
// Layout: mode byte, name byte, declared output size (signed 16 bits); the rest is the input.
#include "driver/common/media_table.h"
#include "driver/common/printer_data.h"
#include "driver/common/selfdmode.h"
#include "driver/ddi/engine/engine.h"
#include "driver/ui/entry_points.h"
#include "fuzz/devmode_compare.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/input_bytes.h"
#include "fuzz/temp_store.h"
#include "platform/printer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

using namespace k7;
using drv::Field;
namespace dm = ddi::devmode;

namespace {

constexpr std::uint8_t kModeMask = 0x07;      // 0 to 7: the two served modes and others
constexpr std::uint8_t kNoOutput = 0x08;
constexpr std::uint8_t kNoSize = 0x10;
constexpr std::uint8_t kNoInput = 0x20;
constexpr std::uint8_t kOlderSystem = 0x40;  // 5.1 instead of 6.x: another printer's mode is not merged

constexpr auto kDevModeSize = static_cast<std::int32_t>(drv::kDevModeSize);
constexpr std::uint8_t kSentinel = 0xA5;

// A printer without stored data, one with stored settings and print processor capabilities,
// and names no printer can have: empty, too long, absent.
const std::u16string kFresh = u"K-7Duo";
const std::u16string kStored = u"K-7Duo Stored";
const std::u16string kTooLong(300, u'x');
const char16_t* const kNames[] = {kFresh.c_str(), kStored.c_str(), u"", kTooLong.c_str(), nullptr};

constexpr std::int32_t kStoredNup[] = {1, 2, 4};

bool Opens(const char16_t* name) { return name && *name && std::u16string_view(name).size() < 260; }

// Settings that differ from the defaults wherever the merge and the public part look.
void StoreSettings() {
    platform::Printer printer(platform::PrinterStore(fuzz::TempStoreRoot() / "devmode"), kStored);
    drv::SelfDMode record;
    drv::UdcResetSelfDMode(record, &printer, kStored);
    for (auto [field, value] : {std::pair{Field::PaperSize, 270}, {Field::Copies, 3}, {Field::MediaType, 3},
                                {Field::DitherMode, 2}, {Field::BytePosMode, 1}, {Field::CollateSelect, 0},
                                {Field::NupSelect, 0}, {Field::ReadyPaper1, 2}})
        record.Set(field, value);
    drv::UdcUpdateCmnDModeArea(record, &printer, kStored);
    record.Set(Field::Signature, static_cast<std::int32_t>(drv::kSignature));
    const std::string devmode(record.bytes.begin(), record.bytes.begin() + drv::kDevModeSize);
    // Level 1, pages per sheet 1, 2 and 4 (kStoredNup), reverse order and booklet, 99 copies.
    const std::string caps("\x01\0\0\0\x0B\0\0\0\x03\0\0\0\x63\0\0\0", 16);
    if (!printer.Store().WriteDefaultDevMode(kStored, devmode) ||
        drv::RtcWriteRegSelfDMode(record, &printer, kStored) != 1 ||
        !printer.SetData(drv::kPrintProcCapsValue, platform::kValueBinary, caps))
        std::abort();
}

bool SetUp() {
    setenv("K7_PRINTER_DATA", (fuzz::TempStoreRoot() / "devmode").c_str(), 1);
    StoreSettings();
    return true;
}

// A device mode of this driver by its versions, sizes and signature; the name is not compared.
bool OwnHeader(std::span<const std::uint8_t> bytes) {
    const dm::View view(bytes);
    return view.Readable() >= drv::kDevModeSize && view.U16(dm::kSpecVersion) == drv::kSpecVersion &&
           view.U16(dm::kDriverVersion) == drv::g_DriverVersion && view.U16(dm::kSize) == drv::kPublicSize &&
           view.U16(dm::kDriverExtra) == drv::kPrivateSize &&
           view.U32(static_cast<std::size_t>(Field::Signature)) == drv::kSignature;
}

// The printer's settings as its default device mode.
std::vector<std::uint8_t> DriverDefault(const char16_t* name) {
    std::vector<std::uint8_t> out(drv::kDevModeSize);
    std::int32_t size = kDevModeSize;
    K7_FUZZ_CHECK(DrvConvertDevMode(name, nullptr, 0, out.data(), &size, kConvertDriverDefault) == 1);
    K7_FUZZ_CHECK(size == kDevModeSize);
    return out;
}

std::vector<std::uint8_t> Converted(const char16_t* name, std::span<const std::uint8_t> input) {
    std::vector<std::uint8_t> out(drv::kDevModeSize);
    std::int32_t size = kDevModeSize;
    K7_FUZZ_CHECK(DrvConvertDevMode(name, input.data(), input.size(), out.data(), &size, kConvertDevMode) == 1);
    K7_FUZZ_CHECK(size == kDevModeSize);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = SetUp();
    (void)ready;
    fuzz::InputBytes in(data, size);
    const std::uint8_t choice = in.U8();
    const std::uint32_t mode = choice & kModeMask;
    const char16_t* name = kNames[in.U8() % std::size(kNames)];
    const std::int32_t declared = static_cast<std::int16_t>(in.U16());
    if (choice & kOlderSystem) setenv("K7_OS_VERSION", "5.1", 1);
    else unsetenv("K7_OS_VERSION");

    // Each buffer exactly as large as it really is.
    const auto input_size = in.Rest().size();
    std::unique_ptr<std::uint8_t[]> input;
    if (!(choice & kNoInput)) {
        input = std::make_unique<std::uint8_t[]>(input_size);
        std::copy(in.Rest().begin(), in.Rest().end(), input.get());
    }
    const auto real_output = static_cast<std::size_t>(std::clamp(declared, 0, kDevModeSize));
    std::unique_ptr<std::uint8_t[]> output;
    if (!(choice & kNoOutput)) {
        output = std::make_unique<std::uint8_t[]>(real_output);
        std::fill_n(output.get(), real_output, kSentinel);
    }
    std::int32_t declared_after = declared;
    std::int32_t* size_arg = choice & kNoSize ? nullptr : &declared_after;

    ddi::SetLastError(0);
    const int result = DrvConvertDevMode(name, input.get(), input_size, output.get(), size_arg, mode);
    const std::uint32_t error = ddi::GetLastError();
    const bool untouched =
        !output || std::all_of(output.get(), output.get() + real_output, [](std::uint8_t b) { return b == kSentinel; });

    // What the caller gave decides the outcome before anything is converted.
    std::optional<std::uint32_t> refused;
    std::int32_t size_when_refused = declared;
    if (mode == kConvertDevMode) {
        if (!input || !output || !size_arg) refused = ddi::kErrorInvalidParameter;
        else if (declared < kDevModeSize) refused = ddi::kErrorInsufficientBuffer;
        else if (!Opens(name)) refused = ddi::kErrorInvalidParameter;
    } else if (mode == kConvertDriverDefault) {
        if (!size_arg) {
            refused = ddi::kErrorInvalidParameter;
        } else if (declared < kDevModeSize || !output) {
            refused = ddi::kErrorInsufficientBuffer;
            size_when_refused = kDevModeSize;
        } else if (!Opens(name)) {
            refused = ddi::kErrorInvalidParameter;
        }
    } else {
        refused = ddi::kErrorInvalidParameter;
    }
    if (refused) {
        K7_FUZZ_CHECK(result == 0 && error == *refused && untouched);
        if (size_arg) K7_FUZZ_CHECK(declared_after == size_when_refused);
        return 0;
    }

    // Both served modes succeed for a printer that opens and report a 344-byte device mode.
    K7_FUZZ_CHECK(result == 1 && declared_after == kDevModeSize);
    const std::span<const std::uint8_t> converted(output.get(), drv::kDevModeSize);
    if (mode == kConvertDevMode) {
        const std::span<const std::uint8_t> given(input.get(), input_size);
        if (input_size >= dm::kDriverExtra + 2 && ddi::LoadU16(input.get() + dm::kSize) < drv::kPublicSize) {
            // An older, smaller device mode gets its own layout back: its public size and at
            // most 124 private bytes, nothing after them.
            const std::size_t held = ddi::LoadU16(input.get() + dm::kSize) +
                                     std::min<std::size_t>(ddi::LoadU16(input.get() + dm::kDriverExtra),
                                                           drv::kPrivateSize);
            K7_FUZZ_CHECK(std::all_of(converted.begin() + static_cast<std::ptrdiff_t>(held), converted.end(),
                                      [](std::uint8_t b) { return b == kSentinel; }));
            return 0;
        }
        // A foreign device mode is not merged: the printer's settings come back.
        if (!OwnHeader(given)) K7_FUZZ_CHECK(std::ranges::equal(converted, DriverDefault(name)));
    }
    K7_FUZZ_CHECK(drv::CfcQueryMySelfDMode(dm::View(converted), name) == 1);
    // Handing the result back keeps its settings, and a second time changes nothing at all.
    const std::vector<std::uint8_t> again = Converted(name, converted);
    const auto nup_list = name == kStored.c_str() ? std::span(kStoredNup) : std::span<const std::int32_t>();
    K7_FUZZ_CHECK(fuzz::SameSettings(converted, again, nup_list));
    K7_FUZZ_CHECK(Converted(name, again) == again);
    return 0;
}
