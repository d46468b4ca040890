// The engine's copy of one-bit rows eight dots at a time against the dot-by-dot rule on
// random rows: every target and source offset within a byte, widths across byte edges,
// each of the four ways a translation maps black and white, clipped and not.
#include "driver/ddi/engine/pixels.h"
#include "driver/ddi/engine/render.h"
#include "tests/driver/dots.h"

#include <gtest/gtest.h>

#include <random>

namespace k7::test {
namespace {

// Dots run from the top bit of each byte. For example, x 10 of row y is bit 5 of byte 1 of that
// row.
bool Bit(const ddi::SurfaceObject& s, int x, int y) { return (s.bits[y * s.stride + x / 8] >> (7 - x % 8)) & 1; }

// The target after CopyBits as the rule says, dot by dot, from its bits before.
std::vector<std::uint8_t> Expected(const ddi::SurfaceObject& target, const std::vector<std::uint8_t>& before,
                                   const ddi::SurfaceObject& source, const ddi::Rect& area, ddi::Point from,
                                   const std::uint32_t map[2]) {
    // Starts from the bits before the call, so dots outside area stay as they were. Each dot in
    // area takes the source dot at the same offset from `from`.
    std::vector<std::uint8_t> bits = before;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            // Only the low bit of the mapped value counts. Map {1, 0} inverts, {0, 0} clears and
            // {1, 1} sets every dot.
            const bool value = map[Bit(source, from.x + x - area.left, from.y + y - area.top)] & 1;
            std::uint8_t& byte = bits[static_cast<std::size_t>(y * target.stride + x / 8)];
            const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
            byte = static_cast<std::uint8_t>(value ? byte | bit : byte & ~bit);
        }
    }
    return bits;
}

TEST(FastCopy, OneBitRowsMatchTheDotByDotRule) {
    struct Case {
        const char* what;
        int target_left, width, source_x;
    };
    // Source x and target left are chosen to cover every mix of byte phases. They share a phase
    // when they agree modulo 8 (3 and 11) and differ otherwise (6 and 1).
    const Case cases[] = {
        {"both on byte edges", 8, 64, 0},       {"target on an edge, source not", 16, 40, 3},
        {"source on an edge, target not", 5, 40, 8}, {"neither, same phase", 3, 50, 11},
        {"neither, other phase", 6, 33, 1},     {"inside one byte", 2, 5, 7},
        {"one dot", 7, 1, 9},                   {"to the target's last dot", 30, 70, 5},
        {"from the source's last dot back", 0, 13, 87},
        {"same phase, inside one byte", 2, 5, 10},  {"same phase, wide", 1, 98, 9},
        {"byte edges, wide", 0, 96, 0},
    };
    const std::uint32_t maps[][2] = {{0, 1}, {1, 0}, {0, 0}, {1, 1}};
    // A fixed seed keeps the random rows the same on each run, so a failure repeats.
    std::mt19937 random(16);
    TestBitmap source({100, 3}, ddi::BitmapFormat::kOneBit);
    TestBitmap target({100, 3}, ddi::BitmapFormat::kOneBit);
    for (const Case& c : cases) {
        for (const auto& map : maps) {
            for (bool clipped : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.what << ", map " << map[0] << map[1] << (clipped ? ", clipped" : ""));
                for (std::size_t i = 0; i < source->bits_size; ++i) source->bits[i] = static_cast<std::uint8_t>(random());
                for (std::size_t i = 0; i < target->bits_size; ++i) target->bits[i] = static_cast<std::uint8_t>(random());
                // The bits are saved before the copy because the expected result is built from
                // them.
                const std::vector<std::uint8_t> before(target->bits, target->bits + target->bits_size);
                ddi::ColourTranslation xlate;
                xlate.table = {map[0], map[1]};
                const ddi::Rect rect{c.target_left, 0, c.target_left + c.width, 3};
                // Take "same phase, wide": the target starts at 1 and is 98 wide, the source
                // starts at 9. The area below ends at min(99, 100, 1 + 100 − 9) = 92, where the
                // source runs out.
                const ddi::Point from{c.source_x, 0};
                // The copy stops at the source's and the target's right edges.
                ddi::Rect area{rect.left, 0, std::min({rect.right, 100, rect.left + 100 - c.source_x}), 3};
                ddi::ClipObject clip;
                if (clipped) {
                    clip.complexity = ddi::ClipComplexity::kComplex;
                    clip.bounds = {0, 0, 100, 3};
                    // The clip covers all of row 0 and a run of row 1 that starts one dot right of
                    // rect and is half its width. It covers none of row 2, which must come out
                    // unchanged.
                    clip.rects = {{0, 0, 100, 1}, {c.target_left + 1, 1, c.target_left + c.width / 2 + 1, 2}};
                }
                ASSERT_TRUE(ddi::CopyBits(target.Get(), source.Get(), clipped ? &clip : nullptr, &xlate, rect, from));
                std::vector<std::uint8_t> expected = before;
                if (!clipped) {
                    expected = Expected(*target.Get(), before, *source.Get(), area, from, map);
                } else {
                    for (const ddi::Rect& part : clip.rects) {
                        // Each clip rectangle is cut to the area, and its source point moves by as
                        // far as its corner lies from the area's corner. Every part thus reads the
                        // same source dots an unclipped copy would.
                        const ddi::Rect r = ddi::Intersect(part, area);
                        if (r.Empty()) continue;
                        const ddi::Point at{from.x + r.left - area.left, from.y + r.top - area.top};
                        expected = Expected(*target.Get(), expected, *source.Get(), r, at, map);
                    }
                }
                EXPECT_EQ(std::vector<std::uint8_t>(target->bits, target->bits + target->bits_size), expected);
            }
        }
    }
}

}  // namespace
}  // namespace k7::test
