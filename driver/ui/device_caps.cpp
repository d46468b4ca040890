// DrvDeviceCapabilities and DrvSplDeviceCaps: answers from the device lists and from a
// settings record built for the caller, as a table of capability indices.
#include "driver/ui/device_caps.h"

#include "driver/common/device_features.h"
#include "driver/common/media_table.h"
#include "driver/common/selfdmode.h"
#include "driver/ddi/engine/engine.h"
#include "driver/ui/entry_points.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <new>
#include <span>

namespace k7::ui {
namespace {

namespace dm = ddi::devmode;
using drv::Field;
using drv::SelfDMode;

// The conversion modes passed to CfcConvertSelfDMode by DrvDeviceCapabilities and
// DrvSplDeviceCaps.
constexpr int kCapabilitiesMode = 13;
constexpr int kSpoolerCapsMode = 25;

using Answer = std::int32_t (*)(const SelfDMode&);
using Writer = void (*)(const SelfDMode&, int entry, std::uint8_t* at);

template <std::size_t Chars, typename NameFn>
void WriteName(std::uint8_t* at, NameFn name) {
    // The name is written into a zeroed slot, so characters after a shorter name stay 0. Each slot
    // always takes exactly 2*Chars bytes.
    std::array<char16_t, Chars> slot{};
    name(std::span<char16_t>(slot));
    for (std::size_t i = 0; i < Chars; ++i) ddi::StoreU16(at + 2 * i, slot[i]);
}

// Eight bytes: the first value at offset 0 and the second at offset 4.
void WritePair(std::uint8_t* at, std::int32_t first, std::int32_t second) {
    ddi::StoreU32(at, static_cast<std::uint32_t>(first));
    ddi::StoreU32(at + 4, static_cast<std::uint32_t>(second));
}

// Packs the length into the high 16 bits and the width into the low 16. For example, width 900 and
// length 1400 give 1400*65536 + 900 = 91751300.
std::int32_t Extent(const std::int32_t size[2]) { return (size[1] << 16) | (size[0] & 0xFFFF); }

std::int32_t MinExtent(const SelfDMode& r) {
    std::int32_t size[2];
    drv::UduGetPaperMinSize(r, size);
    return Extent(size);
}

std::int32_t MaxExtent(const SelfDMode& r) {
    std::int32_t size[2];
    drv::UduGetPaperMaxSize(r, size);
    return Extent(size);
}

// One table row. answer gives the return value, which is a count for list rows. layout gives each
// entry's byte size and whether that count is the number of entries. write fills entry i at the
// given address.
struct Capability {
    std::uint16_t index;
    Answer answer;
    CapabilityLayout layout;
    Writer write;  // nullptr: nothing is written
};

constexpr CapabilityLayout kNoOutput{};
constexpr CapabilityLayout kCodes{CapabilityEntry::kCode16, 2, true};
constexpr CapabilityLayout kPairs{CapabilityEntry::kPair32, 8, true};
constexpr CapabilityLayout kValues{CapabilityEntry::kValue32, 4, true};
constexpr CapabilityLayout kOnePair{CapabilityEntry::kPair32, 8, false};
// Name slots take 2 bytes per character; for example, a 24-character bin slot is 48 bytes.
constexpr CapabilityLayout Names(std::size_t chars) { return {CapabilityEntry::kName, 2 * chars, true}; }

constexpr std::int32_t kNoAnswer = -1;

// Rows are matched by index. An index without a row gets -1 from both exports.
const Capability kCapabilities[] = {
    {kCapFields, [](const SelfDMode& r) { return static_cast<std::int32_t>(r.U32(dm::kFields)); }, kNoOutput, nullptr},
    {kCapPapers, drv::UduGetPaperListCount, kCodes,
     [](const SelfDMode& r, int i, std::uint8_t* at) {
         ddi::StoreU16(at, static_cast<std::uint16_t>(drv::UduGetPaperListResource(r, i)));
     }},
    // Every paper is as long as the record's piece length.
    {kCapPaperSizes, drv::UduGetPaperListCount, kPairs,
     [](const SelfDMode& r, int i, std::uint8_t* at) {
         std::int32_t size[2];
         drv::UduGetPaperListSize(r, i, size);
         WritePair(at, size[0], r.Get(Field::PaperLength));
     }},
    {kCapMinExtent, MinExtent, kOnePair,
     [](const SelfDMode& r, int, std::uint8_t* at) {
         // The answer packs the minimum into one int, while the output receives a single entry
         // with the two values as a pair.
         std::int32_t size[2];
         drv::UduGetPaperMinSize(r, size);
         WritePair(at, size[0], size[1]);
     }},
    {kCapMaxExtent, MaxExtent, kOnePair,
     [](const SelfDMode& r, int, std::uint8_t* at) {
         std::int32_t size[2];
         drv::UduGetPaperMaxSize(r, size);
         WritePair(at, size[0], size[1]);
     }},
    {kCapBins, drv::UduGetBinListCount, kCodes,
     [](const SelfDMode& r, int i, std::uint8_t* at) {
         ddi::StoreU16(at, static_cast<std::uint16_t>(drv::UduGetBinListResource(r, i)));
     }},
    {7, drv::UduSupportDuplex, kNoOutput, nullptr},
    {8, [](const SelfDMode& r) -> std::int32_t { return r.U16(dm::kSize); }, kNoOutput, nullptr},
    {9, [](const SelfDMode& r) -> std::int32_t { return r.U16(dm::kDriverExtra); }, kNoOutput, nullptr},
    {10, [](const SelfDMode& r) -> std::int32_t { return r.U16(dm::kSpecVersion); }, kNoOutput, nullptr},
    {11, [](const SelfDMode& r) -> std::int32_t { return r.U16(dm::kDriverVersion); }, kNoOutput, nullptr},
    {kCapBinNames, drv::UduGetBinListCount, Names(kBinNameChars),
     [](const SelfDMode& r, int i, std::uint8_t* at) {
         // Bin names use 24-character slots, smaller than the 64 of the other name lists.
         WriteName<kBinNameChars>(at, [&](std::span<char16_t> slot) { drv::UduGetBinListName(r, i, slot); });
     }},
    {kCapResolutions, drv::UduGetDevResoListCount, kPairs,
     [](const SelfDMode& r, int i, std::uint8_t* at) {
         // Horizontal resolution first, vertical second.
         WritePair(at, drv::UduGetDevResoListHorz(r, i), drv::UduGetDevResoListVert(r, i));
     }},
    {14, drv::UduGetFileDepListCount, kNoOutput, nullptr},
    {15, [](const SelfDMode&) -> std::int32_t { return 1; }, kNoOutput, nullptr},  // TrueType as bitmaps
    {kCapPaperNames, drv::UduGetPaperListCount, Names(kPaperNameChars),
     [](const SelfDMode& r, int i, std::uint8_t* at) {
         WriteName<kPaperNameChars>(at, [&](std::span<char16_t> slot) { drv::UduGetPaperListName(r, i, slot); });
     }},
    {kCapOrientation, drv::UduGetOrientation, kNoOutput, nullptr},
    {kCapCopies, drv::UduGetCopiesMaxCount, kNoOutput, nullptr},
    {19, drv::UduGetBinAdjust, kNoOutput, nullptr},
    {20, [](const SelfDMode&) -> std::int32_t { return 1; }, kNoOutput, nullptr},  // EMF compliant
    {21, [](const SelfDMode&) -> std::int32_t { return kNoAnswer; }, kNoOutput, nullptr},  // data type produced
    {kCapCollate, drv::UduSupportCollate, kNoOutput, nullptr},
    {23, drv::UduGetPrinterManufacturer, kNoOutput, nullptr},
    {24, drv::UduGetPrinterModel, kNoOutput, nullptr},
    {25, drv::UduGetPersonalityListCount, kNoOutput, nullptr},
    {26, drv::UduGetPrintRate, kNoOutput, nullptr},
    {27, drv::UduGetPrintRate, kNoOutput, nullptr},  // print rate unit
    {28, drv::UduGetPrinterMemory, kNoOutput, nullptr},
    // Slot 0 names ReadyPaper1, slot 1 ReadyPaper2 when it is another paper.
    {kCapMediaReady, drv::UduGetMediaListCount, Names(kReadyPaperNameChars),
     [](const SelfDMode& r, int i, std::uint8_t* at) {
         WriteName<kReadyPaperNameChars>(at, [&](std::span<char16_t> slot) { drv::UduGetMediaListName(r, i, slot); });
     }},
    {30, drv::UduSupportStaple, kNoOutput, nullptr},
    {31, drv::UduGetPrintRatePPM, kNoOutput, nullptr},
    {32, drv::UduSupportColor, kNoOutput, nullptr},
    {33, drv::UduGetMultiPageListCount, kNoOutput, nullptr},
    {kCapMediaTypeNames, drv::UduGetMediaTypeListCount, Names(kMediaTypeNameChars),
     [](const SelfDMode& r, int i, std::uint8_t* at) {
         WriteName<kMediaTypeNameChars>(at,
                                        [&](std::span<char16_t> slot) { drv::UduGetMediaTypeListName(r, i, slot); });
     }},
    {kCapMediaTypes, drv::UduGetMediaTypeListCount, kValues,
     [](const SelfDMode& r, int i, std::uint8_t* at) {
         // Media types are stored as 32-bit values, whereas paper and bin codes are truncated to
         // 16 bits.
         ddi::StoreU32(at, static_cast<std::uint32_t>(drv::UduGetMediaTypeListResource(r, i)));
     }},
};

// A linear search that returns the first row with the index, or nullptr.
const Capability* Find(std::uint16_t index) {
    auto it = std::find_if(std::begin(kCapabilities), std::end(kCapabilities),
                           [index](const Capability& c) { return c.index == index; });
    return it == std::end(kCapabilities) ? nullptr : &*it;
}

// The printer's stored settings with the caller's device mode merged; nullptr when there is
// no memory or the conversion fails.
std::unique_ptr<SelfDMode> BuildRecord(platform::Printer* printer, const char16_t* device_name,
                                       const std::uint8_t* devmode, std::size_t devmode_size, int mode) {
    // nothrow new makes a failed allocation return nullptr, which callers report as -1.
    std::unique_ptr<SelfDMode> record(new (std::nothrow) SelfDMode);
    if (!record) return nullptr;
    std::span<const std::uint8_t> input;
    // Without a devmode the input stays empty, so the record holds the printer's stored settings
    // alone.
    if (devmode) input = {devmode, devmode_size};
    std::u16string_view name = device_name ? std::u16string_view(device_name) : std::u16string_view();
    if (!drv::CfcConvertSelfDMode(record->bytes, input, printer, name, 0, drv::kConvertCopyRecord | drv::kConvertMerge,
                                  mode))
        return nullptr;
    return record;
}

}  // namespace

// An unknown index gets the default layout: kNone, 0 bytes, one entry.
CapabilityLayout CapabilityOutputLayout(std::uint16_t index) {
    const Capability* capability = Find(index);
    return capability ? capability->layout : CapabilityLayout{};
}

}  // namespace k7::ui

using namespace k7;
using namespace k7::ui;

K7_UI_EXPORT std::int32_t DrvDeviceCapabilities(platform::Printer* printer, const char16_t* device_name,
                                                std::uint16_t index, void* output, std::size_t output_size,
                                                const std::uint8_t* devmode, std::size_t devmode_size) {
    // The record is built before the index is checked. Either failure returns -1 without setting a
    // last error here.
    auto record = BuildRecord(printer, device_name, devmode, devmode_size, kCapabilitiesMode);
    const Capability* capability = Find(index);
    if (!record || !capability) return kNoAnswer;
    std::int32_t answer = capability->answer(*record);
    // With no output, or for a row that writes nothing, only the answer is returned. For example,
    // index 2 with a null output returns the paper count.
    if (!output || !capability->write) return answer;
    const CapabilityLayout& layout = capability->layout;
    // A negative answer counts as zero entries. For example, 5 papers need 5*2 = 10 bytes, and 3
    // bin names need 3*48 = 144 bytes.
    std::size_t entries = layout.answer_counts_entries ? static_cast<std::size_t>(std::max(answer, 0)) : 1;
    // The size check comes before any write, so a short output is left untouched.
    if (output_size < entries * layout.entry_bytes) {
        ddi::SetLastError(ddi::kErrorInsufficientBuffer);
        return kNoAnswer;
    }
    auto* at = static_cast<std::uint8_t*>(output);
    for (std::size_t i = 0; i < entries; ++i) capability->write(*record, static_cast<int>(i), at + i * layout.entry_bytes);
    // The answer is returned, not the number of bytes written.
    return answer;
}

K7_UI_EXPORT std::int32_t DrvSplDeviceCaps(platform::Printer* printer, const char16_t* device_name,
                                           std::uint16_t index, char16_t* output, std::uint32_t output_chars,
                                           const std::uint8_t* devmode, std::size_t devmode_size) {
    auto record = BuildRecord(printer, device_name, devmode, devmode_size, kSpoolerCapsMode);
    // Only paper names (16) and ready papers (29) are served; every other index gets -1.
    if (!record || (index != kCapPaperNames && index != kCapMediaReady)) return kNoAnswer;
    // Both lists have 64-character slots.
    const Capability& capability = *Find(index);
    // Find cannot return null here, because both accepted indices have rows.
    std::int32_t count = capability.answer(*record);
    // With no output, the full count is returned so the caller can size a buffer.
    if (!output) return count;
    constexpr std::size_t kSlotChars = kPaperNameChars;
    static_assert(kReadyPaperNameChars == kSlotChars);
    // Room for less than one slot gives -1 without setting a last error.
    if (output_chars < kSlotChars) return kNoAnswer;
    // Only whole slots that fit are written. For example, 200 characters hold 3 slots, so a count
    // of 5 writes and returns 3.
    std::int32_t written = std::min<std::int32_t>(count, static_cast<std::int32_t>(output_chars / kSlotChars));
    auto* at = reinterpret_cast<std::uint8_t*>(output);
    // Slot i starts at byte 128*i, which is 64 characters of 2 bytes each.
    for (std::int32_t i = 0; i < written; ++i) capability.write(*record, i, at + 2 * kSlotChars * static_cast<std::size_t>(i));
    return written;
}
