// The public device mode (220 bytes, wide-character form): field offsets, field bits, and a
// bounded view of a device mode handed in by an application.
#pragma once

#include "driver/ddi/byte_order.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace k7::ddi::devmode {

inline constexpr std::size_t kPublicSize = 220;
inline constexpr std::size_t kNameChars = 32;

// Byte offsets in the public part.
inline constexpr std::size_t kDeviceName = 0;  // 32 UTF-16 characters
inline constexpr std::size_t kSpecVersion = 64;
inline constexpr std::size_t kDriverVersion = 66;
inline constexpr std::size_t kSize = 68;
inline constexpr std::size_t kDriverExtra = 70;
inline constexpr std::size_t kFields = 72;
inline constexpr std::size_t kOrientation = 76;
inline constexpr std::size_t kPaperSize = 78;
inline constexpr std::size_t kPaperLength = 80;
inline constexpr std::size_t kPaperWidth = 82;
inline constexpr std::size_t kScale = 84;
inline constexpr std::size_t kCopies = 86;
inline constexpr std::size_t kDefaultSource = 88;
inline constexpr std::size_t kPrintQuality = 90;
inline constexpr std::size_t kColor = 92;
inline constexpr std::size_t kDuplex = 94;
inline constexpr std::size_t kYResolution = 96;
inline constexpr std::size_t kTTOption = 98;
inline constexpr std::size_t kCollate = 100;
inline constexpr std::size_t kFormName = 102;  // 32 UTF-16 characters
inline constexpr std::size_t kNup = 180;       // 32-bit
inline constexpr std::size_t kMediaType = 196;  // 32-bit

// Bits of the fields mask: which public fields a device mode sets.
inline constexpr std::uint32_t kFieldOrientation = 0x1;
inline constexpr std::uint32_t kFieldPaperSize = 0x2;
inline constexpr std::uint32_t kFieldPaperLength = 0x4;
inline constexpr std::uint32_t kFieldPaperWidth = 0x8;
inline constexpr std::uint32_t kFieldNup = 0x40;
inline constexpr std::uint32_t kFieldCopies = 0x100;
inline constexpr std::uint32_t kFieldDefaultSource = 0x200;
inline constexpr std::uint32_t kFieldPrintQuality = 0x400;
inline constexpr std::uint32_t kFieldDuplex = 0x1000;
inline constexpr std::uint32_t kFieldYResolution = 0x2000;
inline constexpr std::uint32_t kFieldCollate = 0x8000;
inline constexpr std::uint32_t kFieldMediaType = 0x02000000;

// A device mode as bytes of untrusted length. Readable() is the part that is both inside
// the buffer and inside the size the device mode claims (public size plus driver extra);
// a buffer too short to hold the two size words has nothing readable. Every read outside
// the readable part yields 0.
class View {
public:
    View() = default;
    explicit View(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
        if (bytes.size() >= kDriverExtra + 2) {
            std::size_t claimed = std::size_t{LoadU16(bytes.data() + kSize)} + LoadU16(bytes.data() + kDriverExtra);
            readable_ = claimed < bytes.size() ? claimed : bytes.size();
        }
    }

    bool Present() const { return !bytes_.empty(); }
    std::size_t Readable() const { return readable_; }
    std::span<const std::uint8_t> Bytes() const { return bytes_.first(readable_); }

    std::uint16_t U16(std::size_t offset) const {
        return offset + 2 <= readable_ ? LoadU16(bytes_.data() + offset) : 0;
    }
    std::int16_t I16(std::size_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
    std::uint32_t U32(std::size_t offset) const {
        return offset + 4 <= readable_ ? LoadU32(bytes_.data() + offset) : 0;
    }
    std::int32_t I32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
    // Characters up to the first 0 within `chars` characters.
    std::u16string Text(std::size_t offset, std::size_t chars) const {
        std::u16string text;
        for (std::size_t i = 0; i < chars; ++i) {
            char16_t c = static_cast<char16_t>(U16(offset + 2 * i));
            if (c == 0) break;
            text.push_back(c);
        }
        return text;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t readable_ = 0;
};

}  // namespace k7::ddi::devmode
