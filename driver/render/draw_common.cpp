// Common steps of the drawing hooks.
#include "driver/render/draw_common.h"

#include "driver/render/brush_value.h"

namespace k7::render {

// A surface with no intact device is returned as its own target and is never skipped.
DrawTarget BeginDraw(ddi::SurfaceObject* target) {
    DrawTarget t;
    t.device = target ? CfgQueryMyDevice(target->driver_device) : nullptr;
    if (!t.device) {
        t.surface = target;
        return t;
    }
    // current_band indexes the band table, which holds kMaxBands + 1 entries.
    const Band& band = t.device->bands[static_cast<std::size_t>(t.device->current_band)];
    // Bands of further passes draw on the surface itself, and are not drawn at all here.
    const bool further_pass = (band.flags & (kBandPassA | kBandPassB)) != 0;
    t.surface = further_pass ? target : t.device->bitmap_view;
    // A band is drawn here only when it has the render flag and no pass flag.
    t.skip = further_pass || !(band.flags & kBandRender);
    return t;
}

GrayBrush::GrayBrush(DeviceState& d, ddi::BrushObject* brush, bool replace) : use_(brush) {
    std::uint8_t gray = 0;
    std::uint32_t colour = 0;
    // The brush is replaced only on eight-bit pages, only when replacement is asked for, and only
    // when its gray can be known. The gray then works as a palette index, since index i of the
    // eight-bit palette is gray i.
    if (!replace || !EightBit(d) || !brush || !CfgGetBrushValue(d, brush, &gray, &colour)) return;
    solid_.solid_colour = gray;
    use_ = &solid_;
}

const ddi::Point* BandBrushOrigin(const DeviceState& d, const ddi::Point* origin, ddi::Point& storage) {
    // For example, origin (100, 50) in a band starting at (0, 40) becomes (100, 10).
    if (!origin || !EightBit(d) || origin->x < 0 || origin->y < 0) return origin;
    storage = {origin->x - d.band_origin.x, origin->y - d.band_origin.y};
    return &storage;
}

}  // namespace k7::render
