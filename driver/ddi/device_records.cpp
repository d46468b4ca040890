// Byte forms of GDIINFO and DEVINFO: fields in order, little-endian.
#include "driver/ddi/device_records.h"

#include "driver/ddi/byte_order.h"

#include <type_traits>

namespace k7::ddi {
namespace {

// Walks a record field by field in byte order, reading or writing.
template <typename Byte>
class Cursor {
public:
    // The cursor never checks bounds: the caller must hand it room for every field the walk
    // visits, 304 bytes for GDIINFO or 92 for a font description.
    explicit Cursor(Byte* p) : p_(p) {}
    // With a const byte type each call loads the field from the buffer, otherwise it stores the
    // field, so one walk both decodes and encodes; either way the cursor moves 4 bytes, and signed
    // fields take the 32-bit pattern as is.
    template <typename T>
    void U32(T& v) {
        if constexpr (std::is_const_v<Byte>) v = static_cast<T>(LoadU32(p_));
        else StoreU32(p_, static_cast<std::uint32_t>(v));
        p_ += 4;
    }
    template <typename T>
    void U16(T& v) {
        if constexpr (std::is_const_v<Byte>) v = static_cast<T>(LoadU16(p_));
        else StoreU16(p_, static_cast<std::uint16_t>(v));
        p_ += 2;
    }
    void U8(std::uint8_t& v) {
        if constexpr (std::is_const_v<Byte>) v = *p_;
        else *p_ = v;
        p_ += 1;
    }

private:
    Byte* p_;
};

// The order of these calls is the record's byte layout, 4 bytes per value, so moving or adding a
// call shifts every later field in both directions; bytes after halftone_flags stay zero from the
// encoder's array and are never read.
template <typename Byte, typename Info>
void WalkGdiInfo(Cursor<Byte>& c, Info& i) {
    c.U32(i.version), c.U32(i.technology), c.U32(i.horz_size_mm), c.U32(i.vert_size_mm);
    c.U32(i.horz_res), c.U32(i.vert_res), c.U32(i.bits_per_pixel), c.U32(i.planes);
    c.U32(i.num_colours), c.U32(i.raster_flags), c.U32(i.log_pixels_x), c.U32(i.log_pixels_y);
    c.U32(i.text_caps), c.U32(i.dac_red), c.U32(i.dac_green), c.U32(i.dac_blue);
    c.U32(i.aspect_x), c.U32(i.aspect_y), c.U32(i.aspect_xy);
    c.U32(i.style_step_x), c.U32(i.style_step_y), c.U32(i.style_denominator);
    c.U32(i.phys_offset.x), c.U32(i.phys_offset.y), c.U32(i.phys_size.cx), c.U32(i.phys_size.cy);
    c.U32(i.palette_registers);
    for (auto& v : i.colour_info) c.U32(v);
    c.U32(i.pixel_density), c.U32(i.primary_order), c.U32(i.halftone_pattern_size);
    c.U32(i.halftone_output_format), c.U32(i.halftone_flags);
}

// Five 32-bit values and eight single bytes fill the first 28 bytes; the callers add 32 UTF-16
// units of face name, 28 + 64 = 92 bytes.
template <typename Byte, typename Font>
void WalkLogFont(Cursor<Byte>& c, Font& f) {
    c.U32(f.height), c.U32(f.width), c.U32(f.escapement), c.U32(f.orientation), c.U32(f.weight);
    c.U8(f.italic), c.U8(f.underline), c.U8(f.strike_out), c.U8(f.char_set);
    c.U8(f.out_precision), c.U8(f.clip_precision), c.U8(f.quality), c.U8(f.pitch_and_family);
}

}  // namespace

std::array<std::uint8_t, kGdiInfoSize> EncodeGdiInfo(const GdiInfo& info) {
    std::array<std::uint8_t, kGdiInfoSize> bytes{};
    // The walk takes a mutable record in both directions, so the const input is copied first.
    GdiInfo copy = info;
    Cursor<std::uint8_t> c(bytes.data());
    WalkGdiInfo(c, copy);
    return bytes;
}

GdiInfo DecodeGdiInfo(std::span<const std::uint8_t, kGdiInfoSize> bytes) {
    GdiInfo info;
    Cursor<const std::uint8_t> c(bytes.data());
    WalkGdiInfo(c, info);
    return info;
}

void EncodeLogFont(const LogFont& font, std::span<std::uint8_t, kLogFontSize> bytes) {
    LogFont copy = font;
    Cursor<std::uint8_t> c(bytes.data());
    WalkLogFont(c, copy);
    // All 32 units are written: at most 31 name characters, then zeros, so the stored name always
    // ends in a 0; a 40-character name keeps its first 31.
    for (std::size_t i = 0; i < 32; ++i) {
        std::uint16_t ch = i < 31 && i < font.face_name.size() ? font.face_name[i] : 0;
        c.U16(ch);
    }
}

LogFont DecodeLogFont(std::span<const std::uint8_t, kLogFontSize> bytes) {
    LogFont font;
    Cursor<const std::uint8_t> c(bytes.data());
    WalkLogFont(c, font);
    for (std::size_t i = 0; i < 32; ++i) {
        std::uint16_t ch = 0;
        c.U16(ch);
        // Reading stops at the first 0, so a record with no 0 in its 32 units yields all 32
        // characters.
        if (ch == 0) break;
        font.face_name.push_back(static_cast<char16_t>(ch));
    }
    return font;
}

// Caps at 0, fonts at 4, 96 and 188, font count at 280, dither format at 284, 16-bit dither sizes
// at 288 and 290, palette at 292, second caps word at 296, ending at 300.
std::array<std::uint8_t, kDevInfoSize> EncodeDevInfo(const DevInfo& info) {
    std::array<std::uint8_t, kDevInfoSize> bytes{};
    StoreU32(bytes.data(), info.graphics_caps);
    EncodeLogFont(info.default_font, std::span(bytes).subspan<4, kLogFontSize>());
    EncodeLogFont(info.ansi_variable_font, std::span(bytes).subspan<96, kLogFontSize>());
    EncodeLogFont(info.ansi_fixed_font, std::span(bytes).subspan<188, kLogFontSize>());
    StoreU32(bytes.data() + 280, info.font_count);
    StoreU32(bytes.data() + 284, info.dither_format);
    StoreU16(bytes.data() + 288, info.dither_cx);
    StoreU16(bytes.data() + 290, info.dither_cy);
    StoreU32(bytes.data() + 292, static_cast<std::uint32_t>(info.palette));
    StoreU32(bytes.data() + 296, info.graphics_caps2);
    return bytes;
}

// Reads the same offsets as EncodeDevInfo, so the two must change together.
DevInfo DecodeDevInfo(std::span<const std::uint8_t, kDevInfoSize> bytes) {
    DevInfo info;
    info.graphics_caps = LoadU32(bytes.data());
    info.default_font = DecodeLogFont(bytes.subspan<4, kLogFontSize>());
    info.ansi_variable_font = DecodeLogFont(bytes.subspan<96, kLogFontSize>());
    info.ansi_fixed_font = DecodeLogFont(bytes.subspan<188, kLogFontSize>());
    info.font_count = LoadU32(bytes.data() + 280);
    info.dither_format = LoadU32(bytes.data() + 284);
    info.dither_cx = LoadU16(bytes.data() + 288);
    info.dither_cy = LoadU16(bytes.data() + 290);
    info.palette = static_cast<PaletteHandle>(LoadU32(bytes.data() + 292));
    info.graphics_caps2 = LoadU32(bytes.data() + 296);
    return info;
}

}  // namespace k7::ddi
