// The steps every drawing hook takes before it draws: the device check, the target bitmap,
// the band check, and for eight-bit pages gray brushes and brush origins in band coordinates.
#pragma once

#include "driver/render/device_state.h"

#include <cstdint>

namespace k7::render {

// Where a hook draws. No device: the surface is not one of this driver's and the call goes
// to the engine unchanged. Skip: the current band is not drawn and the hook returns 1.
struct DrawTarget {
    DeviceState* device = nullptr;
    ddi::SurfaceObject* surface = nullptr;
    bool skip = false;
};
DrawTarget BeginDraw(ddi::SurfaceObject* target);

// The page is one byte per pixel.
inline bool EightBit(const DeviceState& d) { return d.pub.device_mode == kDeviceModeEightBit; }
// The driver fills one-bit pages with its own gray patterns.
inline bool GrayFills(const DeviceState& d) {
    return d.pub.device_mode == kDeviceModeOneBit && (d.pub.graphics_flags & kGraphicsGrayFills);
}

// The brush an eight-bit page draws with: a solid colour index equal to the brush's gray
// when the brush is solid or realised by the driver and `replace` holds; else the brush.
class GrayBrush {
public:
    GrayBrush(DeviceState& device, ddi::BrushObject* brush, bool replace);
    ddi::BrushObject* Get() { return use_; }

private:
    ddi::BrushObject solid_;
    ddi::BrushObject* use_;
};

// A brush origin moved into the current band's coordinates (kept when a coordinate is
// negative); nullptr stays nullptr.
const ddi::Point* BandBrushOrigin(const DeviceState& device, const ddi::Point* origin, ddi::Point& storage);

}  // namespace k7::render
