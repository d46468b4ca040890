// Icons and dithering previews drawn from their tables.
#include "driver/ui/page_images.h"

#include "driver/ui/page_resources.h"

#include <algorithm>
#include <cmath>

namespace k7::ui {
namespace {

// Icons start fully transparent so only the drawn page shows, and previews start white and receive
// only black dots, so each preview has exactly two colours.
constexpr std::uint32_t kTransparent = 0x00000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kBlack = 0xFF000000;

constexpr std::int32_t kIconSize = 32;
constexpr std::int32_t kPreviewWidth = 96;
constexpr std::int32_t kPreviewHeight = 64;

// The letter on the page, 5 x 7, drawn twice its size.
constexpr const char* kLetterA[] = {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
constexpr std::int32_t kLetterScale = 2;

struct Rect {
    std::int32_t left, top, right, bottom;  // inclusive
};

struct IconEntry {
    std::int32_t id;
    Rect page;
};
// RtuLoadIcon searches this table by id. Both rects lie inside the 32 x 32 icon, and the landscape
// rect is the portrait rect turned on its side.
constexpr IconEntry kIcons[] = {
    {kPortraitIcon, {7, 3, 24, 28}},
    {kLandscapeIcon, {3, 7, 28, 24}},
};

// Threshold ranks of the dithers, each cell's place in the order it turns black.
constexpr std::uint8_t kClusterDot[8][8] = {
    {24, 10, 12, 26, 35, 47, 49, 37}, {8, 0, 2, 14, 45, 59, 61, 51},   {22, 6, 4, 16, 43, 57, 63, 53},
    {30, 20, 18, 28, 33, 41, 55, 39}, {34, 46, 48, 36, 25, 11, 13, 27}, {44, 58, 60, 50, 9, 1, 3, 15},
    {42, 56, 62, 52, 23, 7, 5, 17},   {32, 40, 54, 38, 31, 21, 19, 29},
};
// Holds ranks 0 to 15 for Dither::kFine, while the 8 x 8 table above holds ranks 0 to 63 for
// Dither::kCoarse.
constexpr std::uint8_t kDispersed[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
// Lines that thicken row by row as the picture darkens.
constexpr std::uint8_t kLines[4] = {0, 2, 3, 1};

enum class Dither { kNone, kCoarse, kFine, kLineArt };

struct BitmapEntry {
    std::int32_t id;
    Dither dither;
};
constexpr BitmapEntry kBitmaps[] = {
    {kDitherNoneBitmap, Dither::kNone},
    {kDitherLineArtBitmap, Dither::kLineArt},
    {kDitherCoarseBitmap, Dither::kCoarse},
    {kDitherFineBitmap, Dither::kFine},
};

// The pixel count is multiplied in size_t rather than in 32-bit int.
Image Blank(std::int32_t width, std::int32_t height, std::uint32_t colour) {
    Image image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour);
    return image;
}

// Nothing is checked here, so callers must keep x within 0..width-1 and y within 0..height-1.
void Put(Image& image, std::int32_t x, std::int32_t y, std::uint32_t colour) {
    image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)] =
        colour;
}

Image PageIcon(const Rect& page) {
    Image icon = Blank(kIconSize, kIconSize, kTransparent);
    for (std::int32_t y = page.top; y <= page.bottom; ++y) {
        for (std::int32_t x = page.left; x <= page.right; ++x) {
            const bool edge = x == page.left || x == page.right || y == page.top || y == page.bottom;
            Put(icon, x, y, edge ? kBlack : kWhite);
        }
    }
    const std::int32_t glyph_width = 5 * kLetterScale;
    const std::int32_t glyph_height = 7 * kLetterScale;
    // This centres the 10 x 14 glyph on the page. For portrait (7..24, 3..28), left =
    // (7+24+1-10)/2 = 11 and top = (3+28+1-14)/2 = 9, so the letter fills columns 11..20 and rows
    // 9..22, inside the white interior. Landscape gives the same 11 and 9.
    const std::int32_t left = (page.left + page.right + 1 - glyph_width) / 2;
    const std::int32_t top = (page.top + page.bottom + 1 - glyph_height) / 2;
    for (std::int32_t y = 0; y < glyph_height; ++y) {
        for (std::int32_t x = 0; x < glyph_width; ++x) {
            // Dividing by kLetterScale maps each output pixel back to its source cell, so every
            // '#' becomes a 2 x 2 black block.
            if (kLetterA[y / kLetterScale][x / kLetterScale] == '#') Put(icon, left + x, top + y, kBlack);
        }
    }
    return icon;
}

// The sample picture: a ramp from white at the left to black at the right, with a ball lit
// from the upper left in the middle. 0 black to 255 white.
std::int32_t SampleGray(std::int32_t x, std::int32_t y) {
    const double cx = kPreviewWidth / 2.0, cy = kPreviewHeight / 2.0, radius = 26.0;
    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
    if (dx * dx + dy * dy <= radius * radius) {
        // Brightness falls with distance from a point 9 pixels up and to the left of the centre.
        // There lit is 0 and gray is 255. Beyond 1.4 radii (36.4 pixels) the clamp holds gray at
        // 0, so the lower-right rim is black.
        const double lx = dx + 9.0, ly = dy + 9.0;
        const double lit = std::sqrt(lx * lx + ly * ly) / (radius * 1.4);
        return static_cast<std::int32_t>(std::clamp(255.0 * (1.0 - lit), 0.0, 255.0));
    }
    // At x = 0 this gives 255, and at x = 95 it gives 255 - 95*255/95 = 0.
    return 255 - x * 255 / (kPreviewWidth - 1);
}

bool Black(Dither dither, std::int32_t gray, std::int32_t x, std::int32_t y) {
    switch (dither) {
    case Dither::kNone: return gray < 128;
    // Darkness (255 - gray) is compared with thresholds 2, 6, ..., 254 built from ranks 0..63.
    // Gray 255 leaves every cell white, and gray 0 blackens every cell.
    case Dither::kCoarse: return 255 - gray > kClusterDot[y % 8][x % 8] * 4 + 2;
    // Thresholds run 8, 24, ..., 248. Gray 128 falls below only the thresholds of ranks 8..15, so
    // half of each 4 x 4 block turns black.
    case Dither::kFine: return gray < kDispersed[y % 4][x % 4] * 16 + 8;
    // Row thresholds are 32, 160, 224 and 96 for y % 4 = 0..3. Gray 200 blackens only row 2, gray
    // 100 blackens rows 1 and 2, and gray 20 blackens all four rows.
    case Dither::kLineArt: return gray < kLines[y % 4] * 64 + 32;
    }
    return false;
}

Image Preview(Dither dither) {
    Image image = Blank(kPreviewWidth, kPreviewHeight, kWhite);
    for (std::int32_t y = 0; y < kPreviewHeight; ++y) {
        for (std::int32_t x = 0; x < kPreviewWidth; ++x) {
            if (Black(dither, SampleGray(x, y), x, y)) Put(image, x, y, kBlack);
        }
    }
    return image;
}

}  // namespace

// An unknown id gives nullopt. A known id redraws its icon on every call, because nothing is
// cached.
std::optional<Image> RtuLoadIcon(std::int32_t id) {
    const auto* entry =
        std::find_if(std::begin(kIcons), std::end(kIcons), [id](const IconEntry& e) { return e.id == id; });
    if (entry == std::end(kIcons)) return std::nullopt;
    return PageIcon(entry->page);
}

std::optional<Image> RtuLoadBitmap(std::int32_t id) {
    const auto* entry =
        std::find_if(std::begin(kBitmaps), std::end(kBitmaps), [id](const BitmapEntry& e) { return e.id == id; });
    if (entry == std::end(kBitmaps)) return std::nullopt;
    return Preview(entry->dither);
}

}  // namespace k7::ui
