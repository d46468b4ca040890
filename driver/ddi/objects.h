// The engine's objects as the driver sees them in its hooks: surfaces, clip regions,
// brushes, colour translations, paths, line attributes, strings and fonts, blending.
#pragma once

#include "driver/ddi/types.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace k7::ddi {

// One-bit and eight-bit pixels are palette indices; 24-bit pixels are the bytes red, green,
// blue (read little-endian: a colour 0x00BBGGRR), 32-bit pixels the same and an alpha byte.
enum class BitmapFormat : std::uint8_t { kOneBit, kEightBit, kTwentyFourBit, kThirtyTwoBit };
enum class SurfaceType : std::uint8_t { kBitmap, kDevice };

inline int BitsPerPixel(BitmapFormat format) {
    constexpr int kBits[] = {1, 8, 24, 32};
    return kBits[static_cast<std::size_t>(format)];
}
inline bool Indexed(BitmapFormat format) { return format == BitmapFormat::kOneBit || format == BitmapFormat::kEightBit; }

// Bytes of one row of `width` pixels, rounded up to whole 32-bit words.
inline std::int64_t AlignedStride(std::int32_t width, BitmapFormat format) {
    std::int64_t bits = static_cast<std::int64_t>(width) * BitsPerPixel(format);
    return (bits + 31) / 32 * 4;
}

// Halftone cells are 2 x (code / 2 + 1) pixels square for pattern size codes 0 to 15; this
// one (8 x 8) is used where no device says otherwise.
inline constexpr std::uint32_t kDefaultHalftonePattern = 7;

// A locked surface. Bitmaps have bits: row 0 first, `stride` bytes apart; in one-bit rows
// bit 7 of byte 0 is pixel 0. Device surfaces have no bits; the driver draws for them.
struct SurfaceObject {
    SurfaceHandle handle = SurfaceHandle::kNone;
    SurfaceType type = SurfaceType::kBitmap;
    BitmapFormat format = BitmapFormat::kOneBit;
    Size size;
    std::uint8_t* bits = nullptr;
    std::int32_t stride = 0;
    std::size_t bits_size = 0;
    void* driver_surface = nullptr;  // the driver's own surface record
    DriverDevice driver_device = nullptr;  // set when the surface is associated with a device
    DeviceHandle device = DeviceHandle::kNone;
    std::uint32_t hooks = 0;  // drawing calls the driver takes, see HookBit
    bool banding = false;     // pages are drawn band by band
    std::uint32_t halftone_pattern = kDefaultHalftonePattern;  // the associated device's
};

// Drawing calls a device surface can take over.
enum HookBit : std::uint32_t {
    kHookBitBlt = 0x1,
    kHookStretchBlt = 0x2,
    kHookPlgBlt = 0x4,
    kHookTextOut = 0x8,
    kHookPaint = 0x10,
    kHookStrokePath = 0x20,
    kHookFillPath = 0x40,
    kHookStrokeAndFillPath = 0x80,
    kHookLineTo = 0x100,
    kHookCopyBits = 0x400,
    kHookStretchBltROP = 0x2000,
    kHookTransparentBlt = 0x8000,
    kHookAlphaBlend = 0x10000,
    kHookGradientFill = 0x20000,
};

enum class ClipComplexity : std::uint8_t { kTrivial, kRect, kComplex };

// Where a drawing call may draw. Trivial: anywhere on the target. Rect: inside bounds.
// Complex: inside the union of rects (each within bounds).
struct ClipObject {
    ClipComplexity complexity = ClipComplexity::kTrivial;
    Rect bounds;
    std::vector<Rect> rects;
};

// Copies up to batch.size() rectangles of the clip region starting at rectangle `start`
// into batch and returns how many; 0 when the region is exhausted. A rect clip is one
// rectangle; a trivial clip has none (the caller draws unclipped).
std::size_t EnumerateClip(const ClipObject& clip, std::size_t start, std::span<Rect> batch);

inline constexpr std::uint32_t kNotSolid = 0xFFFFFFFF;

// A realisation request for a dither colour: the top bit set, the colour 0x00BBGGRR below.
// Other requests are hatch styles (0 and up) and patterns (kPatternRequest).
inline constexpr std::uint32_t kDitherColourRequest = 0x80000000;
inline constexpr std::uint32_t kPatternRequest = 0xFFFFFFFF;

// A brush: a solid colour index, or a colour the engine draws with a pattern of its own and
// the driver may realise into a record of its own.
struct BrushObject {
    std::uint32_t solid_colour = kNotSolid;
    void* realization = nullptr;  // the driver's record, see AllocBrushRealization

    // Engine side. The pattern of a brush that is not solid: pixel values of the target's
    // format, pattern_size.cx a row, laid from the brush origin.
    Size pattern_size;
    std::vector<std::uint32_t> pattern;
    // Asks the driver to realise the brush (its realisation hook); unset: the driver is not asked.
    std::function<void(BrushObject&)> realize;
    std::unique_ptr<std::uint8_t[]> realization_memory;
};

// Maps the pixels of a source onto the target: indices through the table, colours (of
// direct-colour sources, or of indices through the source palette) to the target palette.
struct ColourTranslation {
    std::vector<std::uint32_t> source_palette;  // colours 0x00BBGGRR of the source's indices
    std::vector<std::uint32_t> table;           // target index of each source index; empty: same index
    std::vector<std::uint32_t> target_palette;  // empty: black and white, or 256 grays, by target format
    std::uint32_t Translate(std::uint32_t index) const {
        return table.empty() ? index : index < table.size() ? table[index] : 0;
    }
};

// A colour adjustment record (24 bytes): sizes and values of the halftone colour adjustment.
struct ColourAdjustment {
    std::uint16_t size = 24;
    std::uint16_t flags = 0;
    std::uint16_t illuminant = 0;
    std::uint16_t red_gamma = 10000;
    std::uint16_t green_gamma = 10000;
    std::uint16_t blue_gamma = 10000;
    std::uint16_t reference_black = 0;
    std::uint16_t reference_white = 10000;
    std::int16_t contrast = 0;
    std::int16_t brightness = 0;
    std::int16_t colourfulness = 0;
    std::int16_t red_green_tint = 0;
};

// A path: figures of points in 28.4 fixed point; a point flagged as Bezier is a control
// point of a cubic segment.
struct PathObject {
    struct Figure {
        std::vector<PointFix> points;
        std::vector<bool> bezier;
        bool closed = false;
    };
    std::vector<Figure> figures;
};

// Line attribute flags: a geometric (wide) line, a cosmetic line with every other pixel on,
// a style that starts with a gap.
inline constexpr std::uint32_t kLineGeometric = 0x1;
inline constexpr std::uint32_t kLineAlternate = 0x2;
inline constexpr std::uint32_t kLineStartGap = 0x4;

enum class LineJoin : std::uint8_t { kRound, kBevel, kMiter };
enum class LineCap : std::uint8_t { kRound, kSquare, kFlat };

// How lines are drawn: cosmetic lines are one pixel wide; geometric lines are `width` pixels
// (scaled by the transform) with their joins and caps. The style gives alternating on and off
// lengths in pixels along the line, starting with on; empty: a solid line.
struct LineAttributes {
    std::uint32_t flags = 0;
    std::uint32_t width = 1;
    std::vector<std::uint32_t> style;
    LineJoin join = LineJoin::kRound;
    LineCap cap = LineCap::kRound;
    double miter_limit = 10;  // longest miter in line widths; longer ones are bevelled
};

// A 2 x 2 transform and an offset applied to path coordinates.
struct TransformObject {
    double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
};

// One glyph of a string: its one-bit image (rows ceil(width / 8) bytes apart, a set bit is
// ink) with its top-left corner at origin.
struct Glyph {
    Point origin;
    Size size;
    std::vector<std::uint8_t> bits;
};

struct StringObject {
    std::vector<Glyph> glyphs;
    Rect bounds;
};

struct FontObject {
    std::uint32_t id = 0;
    Size em;
};

// Alpha format: the source's 32-bit pixels carry alpha, their colours premultiplied by it.
inline constexpr std::uint8_t kSourceAlpha = 0x1;

// Blending: the constant alpha scales the source everywhere.
struct BlendObject {
    std::uint8_t operation = 0;
    std::uint8_t flags = 0;
    std::uint8_t constant_alpha = 255;
    std::uint8_t alpha_format = 0;
};

// A gradient corner: position in target pixels and 16-bit colour components.
struct GradientVertex {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint16_t red = 0, green = 0, blue = 0, alpha = 0;
};

}  // namespace k7::ddi
