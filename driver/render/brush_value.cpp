// Brush grays, the driver's brush realisation and its dither colours.
#include "driver/render/brush_value.h"

#include "driver/ddi/engine/engine.h"
#include "driver/render/dither_table.h"
#include "driver/render/entry_points.h"
#include "driver/render/gray_pattern.h"

#include <array>

namespace k7::render {
namespace {

// Results of DrvDitherColor: the driver dithered the colour, or the engine should halftone.
constexpr std::uint32_t kDitherByDriver = 1;
// The dither request is returned as unhandled, so the engine halftones the colour itself.
constexpr std::uint32_t kDitherByEngine = 2;

// A hatch with its top bit set, other than the pattern request, asks for a colour to be dithered;
// the colour is in its low 24 bits.
bool DitherColourRequest(std::uint32_t hatch) {
    return static_cast<std::int32_t>(hatch) < 0 && hatch != ddi::kPatternRequest;
}

}  // namespace

// A solid brush's colour is a palette index; one past the palette's end gives 0. Any other brush
// must have a realization marked valid by DrvRealizeBrush.
int CfgGetBrushValue(DeviceState& d, ddi::BrushObject* brush, std::uint8_t* gray, std::uint32_t* colour) {
    if (!brush) return 0;
    if (brush->solid_colour != ddi::kNotSolid) {
        const std::vector<std::uint32_t> palette = ddi::PaletteColours(d.palette);
        if (brush->solid_colour >= palette.size()) return 0;
        *colour = palette[brush->solid_colour] & 0xFFFFFF;
        *gray = GrayOf(*colour);
        return 1;
    }
    const auto* realized = static_cast<const BrushRealization*>(ddi::BrushRealization(brush));
    if (!realized || realized->valid != 1) return 0;
    *colour = realized->colour;
    *gray = static_cast<std::uint8_t>(realized->gray);
    return 1;
}

// The stored valid flag of 1 is what CfgGetBrushValue checks. A failed allocation is reported as
// an insufficient buffer.
int DrvRealizeBrush(BrushObject* brush, SurfaceObject* target, SurfaceObject*, SurfaceObject*, ColourTranslation*,
                    std::uint32_t hatch) {
    if (!SurfaceDevice(target)) return 0;
    // Hatches and patterns are the engine's to realise.
    if (!brush || !DitherColourRequest(hatch)) {
        SetLastError(kErrorInvalidParameter);
        return 0;
    }
    auto* realization = static_cast<BrushRealization*>(ddi::AllocBrushRealization(brush, sizeof(BrushRealization)));
    if (!realization) {
        SetLastError(kErrorInsufficientBuffer);
        return 0;
    }
    const std::uint32_t colour = hatch & 0xFFFFFF;
    *realization = {colour, GrayOf(colour), 1};
    return 1;
}

std::uint32_t DrvDitherColor(DriverDevice device, std::uint32_t, std::uint32_t colour, std::uint32_t* result) {
    DeviceState* d = CheckedDevice(device);
    if (!d || !result) return 0;
    // Halftone select 2, or a pattern type the driver does not dither, leaves the work to the
    // engine.
    if (d->pub.halftone_select == 2 || !DriverDithers(d->pub.pattern_a_type)) return kDitherByEngine;
    const std::uint8_t gray = GrayOf(colour);
    // In eight-bit mode the cell is just the gray value, in result[0].
    if (d->pub.device_mode == kDeviceModeEightBit) {
        result[0] = gray;
        return kDitherByDriver;
    }
    std::array<std::uint8_t, kGrayPatternSize> built;
    const std::uint8_t* pattern = CfgGetSysBufferPtr(*d, kSlotPatterns);
    // The system buffer holds one pattern per gray, kGrayPatternSize bytes each, at gray ×
    // kGrayPatternSize.
    if (pattern) {
        pattern += static_cast<std::size_t>(gray) * kGrayPatternSize;
    } else {
        CfgMakePhysPat(built, gray, d->pub.pattern_a, d->pub.pattern_a_type);
        pattern = built.data();
    }
    // A 32 x 16 cell: each 16-pixel pattern row twice across.
    for (std::size_t row = 0; row < 16; ++row) {
        std::uint32_t first = pattern[2 * row];
        std::uint32_t second = pattern[2 * row + 1];
        result[row] = first | second << 8 | first << 16 | second << 24;
    }
    return kDitherByDriver;
}

}  // namespace k7::render
