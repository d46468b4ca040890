// Basic values the driver and the engine exchange: points, rectangles, handles, error codes.
#pragma once

#include <cstdint>

namespace k7::ddi {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Right and bottom are exclusive.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A point in 28.4 fixed point, as paths and parallelograms carry them.
struct PointFix {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Engine objects are named by 32-bit handles, so that the records the driver fills keep
// their byte layout; 0 is no object.
enum class SurfaceHandle : std::uint32_t { kNone = 0 };
enum class PaletteHandle : std::uint32_t { kNone = 0 };
enum class DeviceHandle : std::uint32_t { kNone = 0 };

// The driver's own device, handed back to it by the engine.
using DriverDevice = void*;

// Last-error codes the driver sets.
inline constexpr std::uint32_t kErrorAccessDenied = 5;
inline constexpr std::uint32_t kErrorNotEnoughMemory = 8;
inline constexpr std::uint32_t kErrorWriteFault = 29;
inline constexpr std::uint32_t kErrorNotSupported = 50;
inline constexpr std::uint32_t kErrorInvalidParameter = 87;
inline constexpr std::uint32_t kErrorInvalidLevel = 119;
inline constexpr std::uint32_t kErrorInsufficientBuffer = 122;

}  // namespace k7::ddi
