// Dot pictures for drawing tests: plain PBM fixtures, small pictures written inline ('#' a
// dot), the dots of engine bitmaps, and comparison that names the first differing x, y.
#pragma once

#include "driver/ddi/engine/engine.h"
#include "driver/ddi/objects.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

namespace k7::test {

struct Dots {
    int width = 0;
    int height = 0;
    std::vector<std::string> rows;  // '#' a dot, '.' none

    bool At(int x, int y) const { return rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#'; }
    int Count() const {
        int n = 0;
        for (const std::string& row : rows) n += static_cast<int>(std::count(row.begin(), row.end(), '#'));
        return n;
    }
    // The part of the picture inside a rectangle.
    Dots Crop(int x, int y, int w, int h) const {
        Dots d{w, h, {}};
        for (int r = 0; r < h; ++r)
            d.rows.push_back(
                rows[static_cast<std::size_t>(y + r)].substr(static_cast<std::size_t>(x), static_cast<std::size_t>(w)));
        return d;
    }
};

inline Dots Picture(std::initializer_list<const char*> rows) {
    Dots d;
    for (const char* row : rows) d.rows.emplace_back(row);
    d.height = static_cast<int>(d.rows.size());
    d.width = d.rows.empty() ? 0 : static_cast<int>(d.rows[0].size());
    return d;
}

// A plain (P1) PBM fixture of tests/data; a 1 is a dot.
inline Dots PbmFixture(std::string_view name) {
    const std::string text = ReadFile(DataPath(name));
    std::vector<std::string> words;
    std::string word;
    bool comment = false;
    for (char c : text) {
        if (comment) {
            comment = c != '\n';
            continue;
        }
        if (c == '#') {
            comment = true;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty()) words.push_back(word);
    Dots d;
    if (words.size() < 3 || words[0] != "P1") return d;
    d.width = std::stoi(words[1]);
    d.height = std::stoi(words[2]);
    std::string bits;
    for (std::size_t i = 3; i < words.size(); ++i) bits += words[i];
    for (int y = 0; y < d.height; ++y) {
        std::string row;
        for (int x = 0; x < d.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y * d.width + x);
            row.push_back(at < bits.size() && bits[at] == '1' ? '#' : '.');
        }
        d.rows.push_back(row);
    }
    return d;
}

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

inline ::testing::AssertionResult DotsEqual(const Dots& expected, const Dots& actual) {
    if (expected.width != actual.width || expected.height != actual.height)
        return ::testing::AssertionFailure() << "size " << actual.width << " x " << actual.height << ", expected "
                                             << expected.width << " x " << expected.height;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            if (expected.At(x, y) != actual.At(x, y)) {
                auto failure = ::testing::AssertionFailure();
                failure << "first difference at x " << x << ", y " << y << " (expected "
                        << (expected.At(x, y) ? "a dot" : "none") << ")\n";
                for (int r = std::max(0, y - 3); r < std::min(expected.height, y + 4); ++r)
                    failure << "  expected " << expected.rows[static_cast<std::size_t>(r)] << "   actual "
                            << actual.rows[static_cast<std::size_t>(r)] << "\n";
                return failure;
            }
        }
    }
    return ::testing::AssertionSuccess();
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
