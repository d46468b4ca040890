// A source image refilled with the rows of the next page holds exactly those rows, and
// refuses rows too short for its size without losing what it holds.
#include "driver/ddi/engine/engine.h"
#include "driver/ddi/host/host.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace k7::test {
namespace {

std::vector<std::uint8_t> Held(const ddi::SourceBitmap& image, std::size_t row_bytes) {
    ddi::SurfaceObject* bits = ddi::LockSurface(image.Handle());
    std::vector<std::uint8_t> rows;
    for (std::int32_t y = 0; y < image.GetSize().cy; ++y)
        rows.insert(rows.end(), bits->bits + y * bits->stride, bits->bits + y * bits->stride + row_bytes);
    ddi::UnlockSurface(bits);
    return rows;
}

TEST(SourceBitmap, RefillHoldsTheNewRowsAndRefusesShortOnes) {
    std::mt19937 random(16);
    constexpr std::size_t kRowBytes = 11;  // 83 dots: not a whole number of the bitmap's words
    auto page = [&] {
        std::vector<std::uint8_t> rows(kRowBytes * 7);
        for (auto& b : rows) b = static_cast<std::uint8_t>(random());
        for (std::size_t y = 0; y < 7; ++y) rows[y * kRowBytes + kRowBytes - 1] &= 0xE0;
        return rows;
    };
    const std::vector<std::uint8_t> first = page(), second = page();
    auto image = ddi::SourceBitmap::FromOneBit({83, 7}, first, kRowBytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(Held(*image, kRowBytes), first);
    ASSERT_TRUE(image->Refill(second, kRowBytes));
    EXPECT_EQ(Held(*image, kRowBytes), second);
    EXPECT_FALSE(image->Refill(std::span(first).first(kRowBytes * 6), kRowBytes));
    EXPECT_FALSE(image->Refill(first, kRowBytes - 1));
    EXPECT_EQ(Held(*image, kRowBytes), second);
}

}  // namespace
}  // namespace k7::test
