// The private device settings record SelfDMode: 500 little-endian bytes holding the public
// device mode (0-219), the private part that travels in device modes (220-343) and the
// extended part kept only in the printer's stored data (344-499).
#pragma once

#include "driver/ddi/byte_order.h"
#include "driver/ddi/devmode.h"
#include "driver/ddi/halftone.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace k7::platform {
class Printer;
}

namespace k7::drv {

inline constexpr std::size_t kSelfDModeSize = 500;
inline constexpr std::size_t kPublicSize = ddi::devmode::kPublicSize;  // 220
inline constexpr std::size_t kPrivateSize = 124;
inline constexpr std::size_t kDevModeSize = kPublicSize + kPrivateSize;  // 344
inline constexpr std::size_t kExtendedOffset = kDevModeSize;
inline constexpr std::size_t kExtendedSize = kSelfDModeSize - kDevModeSize;  // 156

inline constexpr std::uint16_t kSpecVersion = 0x0401;
inline constexpr std::uint32_t kSignature = 0x28116119;

// Byte offsets of the private and extended fields, each a signed 32-bit value unless noted.
enum class Field : std::size_t {
    PaperSize = 220,
    MediaType = 224,
    DefaultSource = 228,
    Orientation = 232,  // 1 portrait, 2 landscape
    Copies = 236,
    NupPages = 240,
    NupOption = 244,
    ReversePageOrder = 248,
    BookletPrint = 252,
    Collate = 256,
    CustomWidth = 260,
    CustomLength = 264,
    PaperLength = 268,  // 0.1 mm, one printed piece
    BytePosMode = 272,  // 1: output lines byte-reversed; 0: bits of each byte reversed
    DitherMode = 276,
    ResolutionIndex = 280,
    GraphicsDither = 284,
    BitmapDither = 288,
    ColorAdjustment = 292,  // 24-byte colour adjustment record
    MarginSide = 316,
    DitherOption = 320,
    GrayOption = 324,
    HalftoneSelect = 328,
    Option5 = 332,
    RasterOption = 336,
    Signature = 340,
    HalftoneInfo = 344,  // 132-byte halftone description
    NupSelect = 476,
    PageOrderSelect = 480,
    CollateSelect = 484,
    CopySelect = 488,
    ReadyPaper1 = 492,
    ReadyPaper2 = 496,
};

inline constexpr std::int32_t kPortrait = 1;
inline constexpr std::int32_t kLandscape = 2;

class SelfDMode {
public:
    std::array<std::uint8_t, kSelfDModeSize> bytes{};

    std::int32_t Get(Field field) const {
        return static_cast<std::int32_t>(ddi::LoadU32(bytes.data() + static_cast<std::size_t>(field)));
    }
    void Set(Field field, std::int32_t value) {
        ddi::StoreU32(bytes.data() + static_cast<std::size_t>(field), static_cast<std::uint32_t>(value));
    }

    // Public part, by the offsets of ddi::devmode.
    std::uint16_t U16(std::size_t offset) const { return ddi::LoadU16(bytes.data() + offset); }
    std::int16_t I16(std::size_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
    void SetU16(std::size_t offset, std::uint16_t value) { ddi::StoreU16(bytes.data() + offset, value); }
    std::uint32_t U32(std::size_t offset) const { return ddi::LoadU32(bytes.data() + offset); }
    void SetU32(std::size_t offset, std::uint32_t value) { ddi::StoreU32(bytes.data() + offset, value); }
    std::u16string Text(std::size_t offset) const;  // up to 32 characters, stops at 0
    void SetText(std::size_t offset, std::u16string_view text);  // at most 31 characters and a 0

    std::int32_t CustomWidth() const { return Get(Field::CustomWidth); }
    std::int32_t CustomLength() const { return Get(Field::CustomLength); }

    std::span<std::uint8_t, ddi::kColourAdjustmentSize> ColourAdjustmentBytes() {
        return std::span(bytes).subspan<static_cast<std::size_t>(Field::ColorAdjustment), ddi::kColourAdjustmentSize>();
    }
    std::span<const std::uint8_t, ddi::kColourAdjustmentSize> ColourAdjustmentBytes() const {
        return std::span(bytes).subspan<static_cast<std::size_t>(Field::ColorAdjustment), ddi::kColourAdjustmentSize>();
    }
    std::span<std::uint8_t, ddi::kHalftoneInfoSize> HalftoneInfoBytes() {
        return std::span(bytes).subspan<static_cast<std::size_t>(Field::HalftoneInfo), ddi::kHalftoneInfoSize>();
    }
    std::span<const std::uint8_t, ddi::kHalftoneInfoSize> HalftoneInfoBytes() const {
        return std::span(bytes).subspan<static_cast<std::size_t>(Field::HalftoneInfo), ddi::kHalftoneInfoSize>();
    }
    std::span<std::uint8_t, kExtendedSize> Extended() { return std::span(bytes).subspan<kExtendedOffset, kExtendedSize>(); }
    std::span<const std::uint8_t, kExtendedSize> Extended() const {
        return std::span(bytes).subspan<kExtendedOffset, kExtendedSize>();
    }
};

// Named fields of the record, for tools: one entry per field in byte order.
enum class FieldKind : std::uint8_t { kText, kU16, kI16, kU32, kI32, kBytes };
struct FieldInfo {
    std::string_view name;
    std::size_t offset;
    std::size_t size;
    FieldKind kind;
};
std::span<const FieldInfo> SelfDModeFields();
const FieldInfo* FindSelfDModeField(std::string_view name);

// Halftone description: flags 2, pattern size 7, the standard colour description.
extern const ddi::HalftoneInfo g_DevHTInfoDefault;
// Colour adjustment: size 24, gammas and reference white 10000, everything else 0.
extern const ddi::ColourAdjustment g_HTColorAdjDefault;

// Option codes of the print processor option lists, chosen by the four selectors.
struct PpmOptionList {
    std::uint16_t count;
    std::uint16_t codes[3];
    std::uint32_t reserved;
    std::uint32_t string_id;
};
extern const PpmOptionList g_PPMList_Nup;
extern const PpmOptionList g_PPMList_POreder;
extern const PpmOptionList g_PPMList_Collate;
extern const PpmOptionList g_PPMList_Copy;
// The option code a selector value picks, or 0 when the value is outside the list.
std::uint16_t OptionCode(const PpmOptionList& list, std::int32_t selector);

// Fills all 500 bytes with defaults and rebuilds the public part; Signature stays 0 (the
// keeper of the record sets it). Returns 1.
int UdcResetSelfDMode(SelfDMode& record, platform::Printer* printer, std::u16string_view device_name);
// Rebuilds the public part from the private part.
void UdcUpdateCmnDModeArea(SelfDMode& record, platform::Printer* printer, std::u16string_view device_name);
// Merges an application's device mode; refused values keep the record's. Mode 1 takes the
// copy count even when its field bit is clear. The input must be a device mode of this
// driver (at least 344 readable bytes); anything shorter is not merged.
void UdcMergeSelfDMode(SelfDMode& record, const ddi::devmode::View& input, platform::Printer* printer,
                       std::u16string_view device_name, int mode);
// Replaces every value used as a table index or count that lies outside its range by its
// default, and then rebuilds the public part if anything changed.
void UdcNormalizeSelfDMode(SelfDMode& record, platform::Printer* printer, std::u16string_view device_name, int mode);
// 1 when the input is this driver's device mode for this printer.
int CfcQueryMySelfDMode(const ddi::devmode::View& input, std::u16string_view device_name);

// Flags of CfcConvertSelfDMode.
inline constexpr std::uint32_t kConvertStoreExtended = 0x1;
inline constexpr std::uint32_t kConvertCopyDevMode = 0x2;
inline constexpr std::uint32_t kConvertMerge = 0x8;
inline constexpr std::uint32_t kConvertCopyRecord = 0x1000;
inline constexpr std::uint32_t kConvertMergeAlways = 0x2000;

// Builds a record from the printer's stored settings and the input, and copies it out as
// the flags say. Flags 0: returns 500, the size a full record needs. Otherwise 1, or 0 when
// no memory or the output is smaller than what the flags copy into it.
int CfcConvertSelfDMode(std::span<std::uint8_t> output, std::span<const std::uint8_t> input,
                        platform::Printer* printer, std::u16string_view device_name, int level, std::uint32_t flags,
                        int mode);

// Copies a printer name into buffer (cleared first) and returns it, or nullptr when name is
// absent. Form 0: up to capacity - 1 characters. Form 1: up to a 0 or a comma. Form 2: as 1
// after skipping everything up to and including the last backslash. The last position is 0.
char16_t* RtcGetCmnDModeDeviceName(std::span<char16_t> buffer, const char16_t* name, int form);
// The name in a form, as a string (at most 259 characters).
std::u16string DeviceNameInForm(std::u16string_view name, int form);

// 101 to 106 for the known NT versions (major above 6 counts as 106), 201 for a 5.2
// workstation, 2 for 4.x outside the NT family, else -1.
int RtcGetOSVersion();

}  // namespace k7::drv
