// Making a device from its settings: public-device values, private setup (geometry, fonts,
// palette, counters), the engine's device records, and the device events.
#pragma once

#include "driver/render/device_state.h"

#include <span>

namespace k7::render {

void UdgSetPublicDevice(DeviceState& device, const drv::SelfDMode& record);
// Paper and banding formats, fonts, printer, palette, counters, gray-mode patterns.
// False when the palette cannot be made.
bool SetPrivateDevice(DeviceState& device, ddi::PrinterHandle* printer);
void UdgSetFontMetrics(DeviceState& device);

ddi::GdiInfo MakeGdiInfo(const DeviceState& device);
ddi::DevInfo MakeDevInfo(const DeviceState& device);

// Device events: 1 enabled, 2 disabled, 3 document ended, 4 page started, 5 surface
// enabled, 6 surface disabled. Always 1.
enum DeviceEvent : int {
    kEventEnable = 1,
    kEventDisable = 2,
    kEventEndDoc = 3,
    kEventStartPage = 4,
    kEventSurfaceEnabled = 5,
    kEventSurfaceDisabled = 6,
};
int UdgInitUserDevice(DeviceState& device, const drv::SelfDMode& record, int event);

}  // namespace k7::render
