// Checking a device pointer by its marks, and its memory slots.
#include "driver/render/device_state.h"

#include "driver/ddi/engine/engine.h"

namespace k7::render {

// A pointer counts as a device only when both marks and the recorded size all match.
DeviceState* CfgQueryMyDevice(void* device) {
    auto* state = static_cast<DeviceState*>(device);
    if (!state || state->head_mark != kDeviceMark || state->size != sizeof(DeviceState) ||
        state->tail_mark != kDeviceMark)
        return nullptr;
    return state;
}

DeviceState* CheckedDevice(void* device) {
    DeviceState* state = CfgQueryMyDevice(device);
    // The error is set only when the check fails.
    if (!state) ddi::SetLastError(ddi::kErrorInvalidParameter);
    return state;
}

DeviceState* SurfaceDevice(ddi::SurfaceObject* surface) {
    // A null surface is treated like a foreign device.
    return CheckedDevice(surface ? surface->driver_device : nullptr);
}

std::uint8_t* CfgGetSysBufferPtr(DeviceState& device, std::size_t slot) {
    // Slots outside 0 to 10 give nullptr instead of indexing past the array.
    return slot < kSysSlots ? device.sys_slots[slot] : nullptr;
}

std::uint8_t* RtgGetUserBufferPtr(DeviceState& device, std::size_t slot) {
    return slot < kUserSlots ? device.user_slots[slot] : nullptr;
}

// The view ends at the first zero character of the stored name.
std::u16string_view PrinterName(const DeviceState& device) { return device.printer_name.data(); }

}  // namespace k7::render
