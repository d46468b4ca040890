// The drawing hooks' common steps: skipped bands, brush realisation and brush values, gray
// brushes of eight-bit pages, and eight-bit pages drawn band by band with the same result.
#include "driver/ddi/engine/render.h"
#include "driver/render/brush_value.h"
#include "tests/driver/dots.h"
#include "tests/driver/driver_fixture.h"

#include <functional>

namespace k7::test {
namespace {

using drv::Field;
using FI = ddi::FunctionIndex;

// Tests of the drawing hooks, run on pages started through the table.
class DrawingHooksTest : public DriverTest {
protected:
    // Page returns nullptr when the driver refuses the mode; otherwise it calls the StartPage
    // hook, so drawing hooks find a started page.
    std::unique_ptr<ddi::Device> Page(const DevMode& mode) {
        auto device = Open(mode);
        if (device) table_.Get<FI::kStartPage>()(device->Surface());
        return device;
    }
    // Bits copies all bits_size bytes of the bitmap the driver draws into, row padding included,
    // so two snapshots compare byte for byte.
    std::vector<std::uint8_t> Bits(ddi::Device& device) {
        const ddi::SurfaceObject* bitmap = State(device).bitmap_view;
        return {bitmap->bits, bitmap->bits + bitmap->bits_size};
    }
};

// solid_colour is a palette index: on the default one-bit device 0 is black and 1 is white, and 2
// lies outside the palette.
ddi::BrushObject Solid(std::uint32_t index) {
    ddi::BrushObject brush;
    brush.solid_colour = index;
    return brush;
}

// Every drawing hook, each with arguments that draw on a white one-bit page.
class EveryHook {
public:
    // The 4 x 4 source is zero-filled, so every source pixel is gray 0. grays_ maps source index i
    // to i * 0x010101 and the target to black and white. Every source hook therefore draws black
    // on the white page, just as the black_ brush does.
    explicit EveryHook(ddi::SurfaceObject* page) : page_(page), source_({4, 4}, ddi::BitmapFormat::kEightBit) {
        for (std::uint32_t i = 0; i < 256; ++i) grays_.source_palette.push_back(i * 0x010101);
        grays_.target_palette = {0x000000, 0xFFFFFF};
        black_.solid_colour = 0;
    }
    // The lambdas capture the page and source pointers by value and the members through this, so
    // the list must not outlive its EveryHook.
    std::vector<std::pair<const char*, std::function<int()>>> Calls() {
        ddi::SurfaceObject* p = page_;
        ddi::SurfaceObject* s = source_.Get();
        return {
            {"BitBlt",
             [=, this] {
                 // Pattern copy of the black brush over the 4 x 4 rect.
                 return render::DrvBitBlt(p, nullptr, nullptr, nullptr, nullptr, &rect_, nullptr, nullptr, &black_,
                                          &zero_, ddi::kRopPatternCopy);
             }},
            {"StretchBlt",
             [=, this] {
                 return render::DrvStretchBlt(p, s, nullptr, nullptr, &grays_, nullptr, nullptr, &big_, &rect_, nullptr,
                                              ddi::kStretchColourOnColour);
             }},
            {"CopyBits", [=, this] { return render::DrvCopyBits(p, s, nullptr, &grays_, &rect_, &zero_); }},
            {"StretchBltROP",
             [=, this] {
                 return render::DrvStretchBltROP(p, s, nullptr, nullptr, &grays_, nullptr, nullptr, &big_, &rect_,
                                                 nullptr, ddi::kStretchColourOnColour, nullptr, ddi::kRopSourceCopy);
             }},
            {"PlgBlt",
             [=, this] {
                 return render::DrvPlgBlt(p, s, nullptr, nullptr, &grays_, nullptr, nullptr, corners_, &rect_, nullptr,
                                          ddi::kStretchColourOnColour);
             }},
            {"TransparentBlt",
             [=, this] { return render::DrvTransparentBlt(p, s, nullptr, &grays_, &big_, &rect_, 255, 0); }},
            {"AlphaBlend", [=, this] { return render::DrvAlphaBlend(p, s, nullptr, &grays_, &big_, &rect_, &blend_); }},
            {"GradientFill",
             [=, this] {
                 return render::DrvGradientFill(p, nullptr, nullptr, vertices_, mesh_, &big_, nullptr,
                                                ddi::kGradientRectHorizontal);
             }},
            {"TextOut",
             [=, this] {
                 return render::DrvTextOut(p, &text_, nullptr, nullptr, nullptr, nullptr, &black_, nullptr, &zero_,
                                           ddi::kMixCopyPen);
             }},
            {"Paint", [=, this] { return render::DrvPaint(p, nullptr, &black_, &zero_, ddi::kMixCopyPen); }},
            {"FillPath",
             [=, this] {
                 return render::DrvFillPath(p, &path_, nullptr, &black_, &zero_, ddi::kMixCopyPen, ddi::kFillAlternate);
             }},
            {"StrokePath",
             [=, this] {
                 return render::DrvStrokePath(p, &path_, nullptr, nullptr, &black_, &zero_, &line_, ddi::kMixCopyPen);
             }},
            {"StrokeAndFillPath",
             [=, this] {
                 return render::DrvStrokeAndFillPath(p, &path_, nullptr, nullptr, &black_, &line_, &black_, &zero_,
                                                     ddi::kMixCopyPen, ddi::kFillWinding);
             }},
            {"LineTo",
             [=, this] { return render::DrvLineTo(p, nullptr, &black_, 0, 0, 8, 0, nullptr, ddi::kMixCopyPen); }},
        };
    }

private:
    ddi::SurfaceObject* page_;
    TestBitmap source_;
    ddi::ColourTranslation grays_;
    ddi::BrushObject black_;
    const ddi::Rect rect_{0, 0, 4, 4};
    const ddi::Rect big_{0, 0, 8, 8};
    const ddi::Point zero_{0, 0};
    // One closed, straight-edged triangle used by the three path hooks.
    ddi::PathObject path_{{{{{0, 0}, {128, 0}, {0, 128}}, {false, false, false}, true}}};
    ddi::LineAttributes line_;
    // One glyph 8 dots wide and 1 high, all of its bits set.
    ddi::StringObject text_{{{{0, 0}, {8, 1}, {0xFF}}}, {0, 0, 8, 1}};
    // Both gradient vertices carry zero colour, so the horizontal gradient across the 8 x 8 rect
    // is black throughout.
    const std::vector<ddi::GradientVertex> vertices_{{0, 0, 0, 0, 0, 0}, {8, 8, 0, 0, 0, 0}};
    const std::vector<std::uint32_t> mesh_{0, 1};
    const ddi::PointFix corners_[3] = {{0, 0}, {64, 0}, {0, 64}};
    ddi::BlendObject blend_;
};

// Each flag set is tried on a fresh page. Only kBandRender alone draws; pass A, pass B and no
// flags must leave the band as it was.
TEST_F(DrawingHooksTest, SkippedBandsChangeNothingAndSucceed) {
    for (std::int32_t flags :
         {render::kBandRender, render::kBandRender | render::kBandPassA, render::kBandRender | render::kBandPassB, 0}) {
        auto device = Page(Default());
        ASSERT_TRUE(device);
        // The snapshot is taken right after StartPage. Equality with it after a refill to 0xFF
        // shows the started page was all set bits, that is, white.
        const std::vector<std::uint8_t> white = Bits(*device);
        State(*device).bands[0].flags = flags;
        EveryHook hooks(device->Surface());
        for (const auto& [name, call] : hooks.Calls()) {
            const ddi::SurfaceObject* bitmap = State(*device).bitmap_view;
            // Refilling white before every call makes each hook's change visible on its own. Every
            // hook must return 1 even on a band it skips.
            std::fill(bitmap->bits, bitmap->bits + bitmap->bits_size, 0xFF);
            EXPECT_EQ(call(), 1) << name << " on a band of flags " << flags;
            // Each hook draws on a band that is drawn, and nothing on one that is not.
            if (flags == render::kBandRender) EXPECT_NE(Bits(*device), white) << name;
            else EXPECT_EQ(Bits(*device), white) << name << " on a band of flags " << flags;
        }
    }
}

// A request of kDitherColourRequest with a colour makes the driver allocate a realisation that
// records the colour, its gray of 79 and valid 1. CfgGetBrushValue then reads the gray back from
// that realisation.
TEST_F(DrawingHooksTest, DriverRealisesDitherColoursOnly) {
    auto device = Page(Default());
    ASSERT_TRUE(device);
    ddi::SurfaceObject* surface = device->Surface();
    ddi::BrushObject brush;
    ASSERT_EQ(render::DrvRealizeBrush(&brush, surface, nullptr, nullptr, nullptr, ddi::kDitherColourRequest | 0x0000FF),
              1);
    const auto* r = static_cast<const render::BrushRealization*>(brush.realization);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->colour, 0x0000FFu);
    EXPECT_EQ(r->gray, 79u);
    EXPECT_EQ(r->valid, 1u);
    std::uint8_t gray = 0;
    std::uint32_t colour = 0;
    EXPECT_EQ(render::CfgGetBrushValue(State(*device), &brush, &gray, &colour), 1);
    EXPECT_EQ(gray, 79);

    // Hatch 0, hatch 5 and a pattern request are all refused with an invalid parameter and leave
    // no realisation.
    for (std::uint32_t hatch : {0u, 5u, ddi::kPatternRequest}) {
        ddi::BrushObject other;
        ddi::SetLastError(0);
        EXPECT_EQ(render::DrvRealizeBrush(&other, surface, nullptr, nullptr, nullptr, hatch), 0) << hatch;
        EXPECT_EQ(ddi::GetLastError(), ddi::kErrorInvalidParameter);
        EXPECT_EQ(other.realization, nullptr);
    }
    const std::size_t limit = ddi::AllocationLimit();
    // An 8-byte allocation limit makes realisation fail with kErrorInsufficientBuffer. The saved
    // limit is restored before the test ends.
    ddi::SetAllocationLimit(8);
    ddi::BrushObject starved;
    EXPECT_EQ(render::DrvRealizeBrush(&starved, surface, nullptr, nullptr, nullptr, ddi::kDitherColourRequest), 0);
    EXPECT_EQ(ddi::GetLastError(), ddi::kErrorInsufficientBuffer);
    ddi::SetAllocationLimit(limit);
}

// White, index 1, gives gray 255 and 0xFFFFFF. Index 2 lies outside the palette, and a brush with
// a pattern has no single value, so both return 0.
TEST_F(DrawingHooksTest, BrushValues) {
    auto device = Page(Default());
    ASSERT_TRUE(device);
    render::DeviceState& d = State(*device);
    std::uint8_t gray = 0;
    std::uint32_t colour = 0;
    ddi::BrushObject white = Solid(1);
    EXPECT_EQ(render::CfgGetBrushValue(d, &white, &gray, &colour), 1);
    EXPECT_EQ(gray, 255);
    EXPECT_EQ(colour, 0xFFFFFFu);
    ddi::BrushObject outside = Solid(2);
    EXPECT_EQ(render::CfgGetBrushValue(d, &outside, &gray, &colour), 0);
    ddi::BrushObject pattern;
    pattern.pattern_size = {1, 1};
    pattern.pattern = {0};
    EXPECT_EQ(render::CfgGetBrushValue(d, &pattern, &gray, &colour), 0);
    // Colours of the palette are solid; others are realised by the driver when first used.
    ddi::BrushObject blue = device->ColourBrush(0xFF0000);
    EXPECT_EQ(blue.solid_colour, ddi::kNotSolid);
    EXPECT_EQ(blue.realization, nullptr);
    EXPECT_EQ(render::CfgGetBrushValue(d, &blue, &gray, &colour), 1);
    EXPECT_EQ(gray, 31);
    EXPECT_EQ(colour, 0xFF0000u);
    EXPECT_EQ(device->ColourBrush(0x000000).solid_colour, 0u);

    // Without dithering on realisation the driver is asked for a pattern, which it declines.
    auto plain = Page(Default().Private(Field::HalftoneSelect, 2));
    ASSERT_TRUE(plain);
    ddi::BrushObject engine_brush = plain->ColourBrush(0xFF0000);
    EXPECT_EQ(render::CfgGetBrushValue(State(*plain), &engine_brush, &gray, &colour), 0);
    // The engine's halftone of dark blue prints most of its cell.
    EXPECT_EQ(engine_brush.pattern_size, (ddi::Size{8, 8}));
    // 56 of the 64 pattern entries are index 0, black.
    EXPECT_EQ(std::count(engine_brush.pattern.begin(), engine_brush.pattern.end(), 0u), 56);
}

// In an 8-dot row a dot prints where the matrix value exceeds the gray. For gray 128 those are
// 148, 164, 156 and 132, so each byte is 0xF0: set (white) bits first, clear bits last.
TEST_F(DrawingHooksTest, DitherCellsOfEachDevice) {
    auto coarse = Page(Default().Private(Field::GraphicsDither, 1));
    ASSERT_TRUE(coarse);
    std::uint32_t cell[16];
    ASSERT_EQ(render::DrvDitherColor(coarse->Driver(), 0, 0x808080, cell), 1u);
    // Gray 128 against the coarse matrix's first row 104 88 96 120 148 164 156 132: the last
    // four print; each row twice across a 32-dot cell.
    EXPECT_EQ(cell[0], 0xF0F0F0F0u);
    // Row 8 repeats row 0, so the coarse matrix repeats every 8 rows of the 16-row cell.
    EXPECT_EQ(cell[8], cell[0]);
    auto gray = Page(Default().Private(Field::DitherMode, 1));
    ASSERT_TRUE(gray);
    ASSERT_EQ(render::DrvDitherColor(gray->Driver(), 0, 0x0000FF, cell), 1u);
    // On the gray device the cell holds the gray itself, 79 for red.
    EXPECT_EQ(cell[0], 79u);
    auto engine = Page(Default().Private(Field::HalftoneSelect, 2));
    ASSERT_TRUE(engine);
    EXPECT_EQ(render::DrvDitherColor(engine->Driver(), 0, 0x0000FF, cell), 2u);
}

// On the eight-bit page, bitmap_view is read inside the PrintPage callback, while it still holds
// the page being drawn.
TEST_F(DrawingHooksTest, EightBitPagesDrawBrushesAsTheirGray) {
    auto device = Page(Default().Private(Field::DitherMode, 1));
    ASSERT_TRUE(device);
    ASSERT_TRUE(device->StartDoc(u"gray", 0));
    ddi::SurfaceObject* page = nullptr;
    ASSERT_TRUE(device->PrintPage([&](ddi::PageCanvas& canvas) {
        page = State(*device).bitmap_view;
        const ddi::Rect region[] = {{0, 10, 4, 12}};
        ddi::PathObject triangle{{{{{160, 160}, {320, 160}, {160, 320}}, {}, true}}};
        bool ok = canvas.FillRect({0, 0, 4, 4}, 0x0000FF) && canvas.FillRegion(region, 0xFF0000) &&
                  canvas.FillPath(triangle, 0x00FF00, ddi::kFillAlternate);
        // The 4 x 4 rect covers (0,0) and (3,3) with gray 79, while row 4 stays white at 255.
        EXPECT_EQ(page->bits[0], 79);
        EXPECT_EQ(page->bits[3 * page->stride + 3], 79);
        EXPECT_EQ(page->bits[4 * page->stride], 255);
        // The region gives gray 31 at (1,10), and dot (10,10) lies inside the triangle, filled
        // with the gray 143 of 0x00FF00.
        EXPECT_EQ(page->bits[10 * page->stride + 1], 31);
        EXPECT_EQ(page->bits[10 * page->stride + 10], 143);
        // A mix that keeps the destination takes no brush at all.
        ddi::BrushObject none;
        // kMixNop returns 1 even with an empty brush and leaves the 79 at (0,0) unchanged.
        EXPECT_EQ(render::DrvPaint(device->Surface(), nullptr, &none, nullptr, ddi::kMixNop), 1);
        EXPECT_EQ(page->bits[0], 79);
        return ok;
    }));
}

// A page drawn with every kind of call, and the gray page it leaves, put together from its
// bands when it is banded.
class BandedPageTest : public DrawingHooksTest {
protected:
    // Draw rebuilds the page bitmap with `bands` initial bands and checks that the surface is
    // banded exactly when there is more than one. It returns the page as w x h grays, with
    // horz_res and vert_res as w and h.
    std::vector<std::uint8_t> Draw(std::int32_t bands, std::int32_t margin_side, std::int32_t orientation) {
        auto device = Open(Default()
                               .Private(Field::DitherMode, 1)
                               .Private(Field::MarginSide, margin_side)
                               .Orientation(static_cast<std::int16_t>(orientation))
                               .Length(1500));
        EXPECT_TRUE(device);
        if (!device) return {};
        device->DisableSurface();
        State(*device).banding.initial_bands = bands;
        EXPECT_TRUE(device->EnableSurface());
        EXPECT_EQ(device->Surface()->banding, bands > 1);
        const std::int32_t w = static_cast<std::int32_t>(device->Gdi().horz_res);
        const std::int32_t h = static_cast<std::int32_t>(device->Gdi().vert_res);
        std::vector<std::uint8_t> page(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);

        // i * 7 wraps modulo 256, giving a repeating gray ramp in the 40 x 30 photo.
        std::vector<std::uint8_t> gray_rows(40 * 30);
        for (std::size_t i = 0; i < gray_rows.size(); ++i) gray_rows[i] = static_cast<std::uint8_t>(i * 7);
        auto photo = *ddi::SourceBitmap::FromGray({40, 30}, gray_rows, 40);
        std::vector<std::uint8_t> rgba(16 * 16 * 4);
        // Every fourth byte is 160 and the others are i * 3 % 160, so each colour byte stays below
        // that 160.
        for (std::size_t i = 0; i < rgba.size(); ++i)
            rgba[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 160 : i * 3 % 160);
        auto overlay = *ddi::SourceBitmap::FromColour({16, 16}, ddi::BitmapFormat::kThirtyTwoBit, rgba, 64);
        ddi::PathObject star{
            {{{{16 * 60, 0}, {16 * 96, 16 * 75}, {0, 16 * 28}, {16 * 120, 16 * 28}, {16 * 24, 16 * 75}},
              {false, false, false, false, false},
              true}}};
        ddi::PathObject curve{{{{{16 * 150, 16 * 70}, {16 * 200, 0}, {16 * 260, 16 * 80}, {16 * 320, 16 * 10}},
                                {false, true, true, true},
                                false}}};
        ddi::LineAttributes wide;
        wide.flags = ddi::kLineGeometric;
        wide.width = 5;
        wide.style = {20, 6};
        std::vector<ddi::Glyph> glyphs;
        // 40 glyphs of 7 x 2 dots, 9 dots apart, each a little lower than the last for five steps
        // in turn.
        for (int i = 0; i < 40; ++i) glyphs.push_back({{350 + 9 * i, 30 + i % 5}, {7, 2}, {0xAA, 0x54}});
        const ddi::GradientVertex triangle[] = {
            {500, 0, 0, 0, 0, 0}, {700, 40, 0xFF00, 0xFF00, 0xFF00, 0}, {520, 80, 0x8000, 0x2000, 0xFF00, 0}};
        const std::uint32_t tri[] = {0, 1, 2};
        const ddi::GradientVertex band[] = {{720, 5, 0, 0, 0, 0}, {1100, 70, 0xFF00, 0x8000, 0, 0}};
        const std::uint32_t rect[] = {0, 1};
        // The third rectangle runs from x 100 to 1700, so it reaches into every band.
        const ddi::Rect region[] = {{1150, 0, 1180, 40}, {1170, 30, 1250, 82}, {100, 76, 1700, 79}};
        const ddi::Rect clip[] = {{1260, 0, 1500, 40}, {1300, 40, 1400, 82}};
        ddi::BrushObject pattern;
        pattern.pattern_size = {3, 2};
        pattern.pattern = {0, 255, 128, 255, 64, 255};

        EXPECT_TRUE(device->StartDoc(u"bands", 0));
        EXPECT_TRUE(device->PrintPage([&](ddi::PageCanvas& canvas) {
            // The && chain stops at the first call that fails, leaving the later calls undrawn and
            // ok false.
            bool ok =
                canvas.FillRect({-5, -5, 30, 20}, 0x3080C0) && canvas.FillPath(star, 0x808080, ddi::kFillWinding) &&
                canvas.StrokePath(curve, 0x000000, wide) && canvas.Line({0, 81}, {1723, 0}, 0x202020) &&
                canvas.Text(glyphs, 0x000000, nullptr, 0) && canvas.Gradient(triangle, tri, ddi::kGradientTriangle) &&
                canvas.Gradient(band, rect, ddi::kGradientRectHorizontal) && canvas.FillRegion(region, 0x0000A0) &&
                canvas.StretchBlt(photo, {1250, 2, 1380, 80}, ddi::kStretchHalftone) &&
                canvas.CopyBits(photo, {1400, 10}) && canvas.BitBlt(photo, {1450, 40}, 0x6666, 0) &&
                canvas.AlphaBlend(overlay, {1480, 5, 1560, 60}, 200) &&
                canvas.TransparentBlt(photo, {1560, 0, 1600, 60}, 0) &&
                canvas.PlgBlt(photo, {ddi::Point{1620, 0}, ddi::Point{1700, 30}, ddi::Point{1600, 50}},
                              ddi::kStretchHalftone);
            // The clip limits only this FillRect to the two clip rectangles; clearing it
            // afterwards leaves later calls unclipped.
            canvas.SetClip(clip);
            ok = canvas.FillRect({1250, 0, 1500, 82}, 0x505050) && ok;
            canvas.SetClip({});
            // A pattern brush keeps its place on the page in every band.
            const ddi::Point origin{0, 0};
            // The Paint hook is called directly on the band, so the page strip from 1500,60 to
            // 1720,80 is shifted by the band origin. The pattern origin stays 0,0 so the pattern
            // lines up the same way in every band.
            const ddi::Rect strip{1500 - canvas.BandOrigin().x, 60 - canvas.BandOrigin().y,
                                  1720 - canvas.BandOrigin().x, 80 - canvas.BandOrigin().y};
            ddi::ClipObject band_clip{ddi::ClipComplexity::kRect, strip, {}};
            // The call comes before && ok so it runs even when an earlier call has failed.
            ok = table_.Get<FI::kPaint>()(device->Surface(), &band_clip, &pattern, &origin, ddi::kMixCopyPen) && ok;
            // Keep what the band holds of the page.
            const ddi::SurfaceObject* bits = State(*device).bitmap_view;
            const ddi::Point o = canvas.BandOrigin();
            // Each band's dots are copied to the page at the band origin. Dots at or beyond w or h
            // are dropped, because a band bitmap can reach past the printable size.
            for (std::int32_t y = 0; y < bits->size.cy; ++y) {
                for (std::int32_t x = 0; x < bits->size.cx; ++x) {
                    if (o.x + x < w && o.y + y < h)
                        page[static_cast<std::size_t>((o.y + y) * w + o.x + x)] = bits->bits[y * bits->stride + x];
                }
            }
            return ok;
        }));
        EXPECT_TRUE(device->EndDoc());
        return page;
    }
};

// For both margin sides the landscape page drawn in one bitmap must equal the same page drawn in
// three bands. On a mismatch the message gives the first different dot as x and y, using a row
// width of 1724. Requiring more than 20000 dots below gray 128 makes sure a mostly empty page
// cannot pass.
TEST_F(BandedPageTest, BandsGiveTheSamePageAsOneBitmap) {
    for (std::int32_t margin_side : {1, 0}) {
        const std::vector<std::uint8_t> whole = Draw(1, margin_side, drv::kLandscape);
        const std::vector<std::uint8_t> banded = Draw(3, margin_side, drv::kLandscape);
        ASSERT_EQ(whole.size(), banded.size());
        std::size_t first = 0;
        while (first < whole.size() && whole[first] == banded[first]) ++first;
        EXPECT_EQ(first, whole.size()) << "margin side " << margin_side << ": first difference at x " << first % 1724
                                       << ", y " << first / 1724;
        // Enough of it is drawn to tell.
        EXPECT_GT(std::count_if(whole.begin(), whole.end(), [](std::uint8_t g) { return g < 128; }), 20000);
    }
    // Portrait pages are compared the same way with four bands.
    const std::vector<std::uint8_t> whole = Draw(1, 1, drv::kPortrait);
    EXPECT_EQ(whole, Draw(4, 1, drv::kPortrait));
}

}  // namespace
}  // namespace k7::test
