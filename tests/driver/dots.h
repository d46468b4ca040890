// Dot pictures of engine bitmaps for drawing tests, and engine bitmaps to draw on.
#pragma once

#include "driver/ddi/engine/engine.h"
#include "driver/ddi/objects.h"
#include "tests/support/dots.h"

#include <algorithm>

namespace k7::test {

// The dots of a bitmap's rectangle: a clear bit of a one-bit bitmap (index 0, black), a gray
// below 128 of an eight-bit one.
inline Dots BitmapDots(const ddi::SurfaceObject& bitmap, int x0, int y0, int w, int h) {
    Dots d{w, h, {}};
    for (int y = y0; y < y0 + h; ++y) {
        std::string row;
        const std::uint8_t* bits = bitmap.bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.stride);
        for (int x = x0; x < x0 + w; ++x) {
            const bool dot =
                bitmap.format == ddi::BitmapFormat::kOneBit ? !((bits[x >> 3] >> (7 - (x & 7))) & 1) : bits[x] < 128;
            row.push_back(dot ? '#' : '.');
        }
        d.rows.push_back(row);
    }
    return d;
}

// A zero-filled engine bitmap (one-bit: all dots; fill it white with FillBits) for tests of
// the engine's routines, freed with the object.
class TestBitmap {
public:
    TestBitmap(ddi::Size size, ddi::BitmapFormat format)
        : handle_(ddi::CreateBitmap(size, 0, format, nullptr)), surface_(ddi::LockSurface(handle_)) {}
    ~TestBitmap() {
        ddi::UnlockSurface(surface_);
        ddi::DeleteSurface(handle_);
    }
    TestBitmap(const TestBitmap&) = delete;
    TestBitmap& operator=(const TestBitmap&) = delete;
    ddi::SurfaceObject* operator->() const { return surface_; }
    ddi::SurfaceObject* Get() const { return surface_; }
    void FillBits(std::uint8_t value) { std::fill(surface_->bits, surface_->bits + surface_->bits_size, value); }
    Dots AllDots() const { return BitmapDots(*surface_, 0, 0, surface_->size.cx, surface_->size.cy); }

private:
    ddi::SurfaceHandle handle_;
    ddi::SurfaceObject* surface_;
};

}  // namespace k7::test
