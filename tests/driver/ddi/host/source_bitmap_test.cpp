// A source image over the caller's rows shows what the rows hold when it is read, also rows
// written after it was made, and is refused over rows too short for its size.
#include "driver/ddi/engine/engine.h"
#include "driver/ddi/host/host.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(SourceBitmap, OverRowsShowsWhatTheRowsHoldAndRefusesShortOnes) {
    std::mt19937 random(16);
    constexpr std::size_t kRowBytes = 11;  // 83 dots: not a whole number of the engine's words
    auto page = [&] {
        std::vector<std::uint8_t> rows(kRowBytes * 7);
        for (auto& b : rows) b = static_cast<std::uint8_t>(random());
        return rows;
    };
    std::vector<std::uint8_t> rows = page();
    auto image = ddi::SourceBitmap::OverOneBit({83, 7}, rows, kRowBytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(Held(*image, kRowBytes), rows);
    const std::vector<std::uint8_t> next = page();
    std::copy(next.begin(), next.end(), rows.begin());
    EXPECT_EQ(Held(*image, kRowBytes), next);

    EXPECT_FALSE(ddi::SourceBitmap::OverOneBit({83, 7}, std::span(rows).first(kRowBytes * 6), kRowBytes));
    EXPECT_FALSE(ddi::SourceBitmap::OverOneBit({83, 7}, rows, kRowBytes - 1));
}

}  // namespace
}  // namespace k7::test
