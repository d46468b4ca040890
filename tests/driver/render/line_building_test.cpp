// The head line and its bit order built a word at a time against the byte-by-byte rule on
// random rows: every dot count around the head's width, sources shorter and longer than
// their dot count.
#include "driver/render/page_output.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace k7::test {
namespace {

std::uint8_t SourceByte(const std::vector<std::uint8_t>& source, std::int64_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < source.size() ? source[static_cast<std::size_t>(i)] : 0;
}

// The rule: a line of up to 128 dots lies centred in the head's 128, its source bytes (as
// many as the dots need, and the source has) shifted in place; a wider line gives its
// middle 128 dots.
std::array<std::uint8_t, 16> RuleLine(const std::vector<std::uint8_t>& source, std::int32_t dots) {
    std::array<std::uint8_t, 16> line{};
    if (dots > 128) {
        const std::int32_t s = dots / 2 - 64;
        for (std::int32_t j = 0; j < 16; ++j) {
            std::uint32_t v = static_cast<std::uint32_t>(SourceByte(source, s / 8 + j)) << (s % 8);
            if (s % 8) v |= SourceByte(source, s / 8 + j + 1) >> (8 - s % 8);
            line[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(v);
        }
        return line;
    }
    const std::int32_t start = 64 - (dots + 1) / 2;
    const std::int32_t bytes = std::min<std::int32_t>((dots + 7) / 8, static_cast<std::int32_t>(source.size()));
    for (std::int32_t i = 0; i < bytes; ++i) {
        const std::int32_t o = (start + 8 * i) / 8, shift = (start + 8 * i) % 8;
        if (o >= 16) break;
        line[static_cast<std::size_t>(o)] |= static_cast<std::uint8_t>(source[static_cast<std::size_t>(i)] >> shift);
        if (shift && o + 1 < 16)
            line[static_cast<std::size_t>(o + 1)] |= static_cast<std::uint8_t>(source[static_cast<std::size_t>(i)] << (8 - shift));
    }
    return line;
}

TEST(LineBuilding, WordAtATimeMatchesTheByteRule) {
    std::mt19937 random(16);
    const std::int32_t dot_counts[] = {0, 1, 2, 7, 8, 9, 63, 64, 65, 82, 83, 120, 127, 128, 129, 130, 136, 137, 255, 307, 1000};
    for (const std::int32_t dots : dot_counts) {
        // Sources of exactly the bytes the dots need, fewer, none, and more.
        const std::size_t needed = static_cast<std::size_t>((dots + 7) / 8);
        for (const std::size_t size : {needed, needed / 2, std::size_t{0}, needed + 3}) {
            SCOPED_TRACE(testing::Message() << dots << " dots, " << size << " bytes");
            for (int round = 0; round < 4; ++round) {
                std::vector<std::uint8_t> source(size);
                for (auto& b : source) b = static_cast<std::uint8_t>(random());
                std::array<std::uint8_t, 16> line;
                line.fill(0xA5);  // whatever was there before is overwritten
                render::BuildLine(source, dots, line);
                EXPECT_EQ(line, RuleLine(source, dots));
            }
        }
    }
}

TEST(LineBuilding, BitOrderOfAnyLengthMatchesTheByteRule) {
    std::mt19937 random(17);
    for (std::size_t length = 0; length <= 19; ++length) {
        std::vector<std::uint8_t> bytes(length);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        std::vector<std::uint8_t> expected = bytes;
        for (auto& b : expected) {
            std::uint8_t r = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (b & (1 << bit)) r = static_cast<std::uint8_t>(r | (0x80 >> bit));
            b = r;
        }
        render::UdgCnvLSBMSB(bytes);
        EXPECT_EQ(bytes, expected) << length << " bytes";
    }
}

}  // namespace
}  // namespace k7::test
