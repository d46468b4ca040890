// The page surface and the device's memory: the engine bitmap of the page with its device
// surface, system memory (gray patterns, scratch, spool buffer) and user memory (rotation).
#pragma once

#include "driver/render/device_state.h"

namespace k7::render {

// Drawing calls the page's device surface takes.
inline constexpr std::uint32_t kSurfaceHooks = 0x3A5FF;

// Creates the page bitmap of the current bitmap size and stride and its device surface;
// false when the settings cannot make a surface or the engine has no memory.
bool CfgCreateSurface(DeviceState& device, std::int32_t stride);
bool CfgAssociateSurface(DeviceState& device);
// White page: colour index 1 (one bit) or 0xFF (eight bits) everywhere.
void CfgEraseSurface(DeviceState& device);
void DeletePageMemory(DeviceState& device);

bool AllocSystemMemory(DeviceState& device);
void FreeSystemMemory(DeviceState& device);
bool AllocUserMemory(DeviceState& device);
void FreeUserMemory(DeviceState& device);

}  // namespace k7::render
