// Dot pictures for tests: plain PBM fixtures, small pictures written inline ('#' a dot), and
// comparison that names the first differing x, y.
#pragma once

#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

namespace k7::test {

// All rows have the same length, width is the row length and height is the row count. Picture and
// PbmFixture build Dots this way.
struct Dots {
    int width = 0;
    int height = 0;
    std::vector<std::string> rows;  // '#' a dot, '.' none

    // At requires 0 <= x < width and 0 <= y < height; any character other than '#' counts as no
    // dot.
    bool At(int x, int y) const { return rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#'; }
    int Count() const {
        int n = 0;
        for (const std::string& row : rows) n += static_cast<int>(std::count(row.begin(), row.end(), '#'));
        return n;
    }
    // The part of the picture inside a rectangle.
    Dots Crop(int x, int y, int w, int h) const {
        // Crop requires the rectangle to lie inside the picture, and the result keeps w and h as
        // its size.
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
    // The width is taken from the first row; the other rows are not checked against it.
    d.width = d.rows.empty() ? 0 : static_cast<int>(d.rows[0].size());
    return d;
}

// A plain (P1) PBM fixture of tests/data; a 1 is a dot.
inline Dots PbmFixture(std::string_view name) {
    // The file is split into words on whitespace, skipping '#' comments up to the end of the line.
    // The words are the magic "P1", the width, the height and then the bits.
    const std::string text = ReadFile(DataPath(name));
    std::vector<std::string> words;
    std::string word;
    bool comment = false;
    for (char c : text) {
        if (comment) {
            // The newline that ends a comment is consumed here, so it does not finish a word.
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
    // The last word still counts when the file does not end with whitespace.
    if (!word.empty()) words.push_back(word);
    Dots d;
    // A file that is not P1, or is too short, gives an empty 0 x 0 picture.
    if (words.size() < 3 || words[0] != "P1") return d;
    d.width = std::stoi(words[1]);
    d.height = std::stoi(words[2]);
    std::string bits;
    // All bit words are joined, so "0 1 1" and "011" give the same bits.
    for (std::size_t i = 3; i < words.size(); ++i) bits += words[i];
    for (int y = 0; y < d.height; ++y) {
        std::string row;
        for (int x = 0; x < d.width; ++x) {
            // Bits are row-major: for a width of 3, x 2 and y 1 read bit 5. Missing bits read as
            // no dot.
            const std::size_t at = static_cast<std::size_t>(y * d.width + x);
            row.push_back(at < bits.size() && bits[at] == '1' ? '#' : '.');
        }
        d.rows.push_back(row);
    }
    return d;
}

// Sizes are compared first, because At reads both pictures at the same x and y.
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
                // Up to three rows on either side of the difference are shown: for y 1 in a
                // picture 10 rows high, rows 0 to 4.
                for (int r = std::max(0, y - 3); r < std::min(expected.height, y + 4); ++r)
                    failure << "  expected " << expected.rows[static_cast<std::size_t>(r)] << "   actual "
                            << actual.rows[static_cast<std::size_t>(r)] << "\n";
                return failure;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace k7::test
