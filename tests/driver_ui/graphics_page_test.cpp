// The Graphics page's procedure: the dithering radio buttons with their preview, mirror
// printing, the print-surface choices, what leaving the page stores and the permission rule.
#include "driver/ui/page_images.h"
#include "tests/driver_ui/page_fixture.h"
#include "tests/support/dots.h"

namespace k7::test {
namespace {

using namespace ui::graphics;
using drv::Field;

// A dithering bitmap (125 to 128) as worked out from the sample picture and the screens,
// independently of the code that draws it.
Dots ExpectedPreview(std::int32_t bitmap) {
    return PbmFixture("dither_previews.pbm").Crop(96 * (bitmap - ui::kDitherNoneBitmap), 0, 96, 64);
}

// Black pixels are dots; any colour but black and white shows as neither.
Dots ImageDots(const platform::dialog::Image& image) {
    Dots d{image.width, image.height, {}};
    for (std::int32_t y = 0; y < image.height; ++y) {
        std::string row;
        for (std::int32_t x = 0; x < image.width; ++x) {
            const std::uint32_t rgb = image.pixels[static_cast<std::size_t>(y * image.width + x)] & 0xFFFFFF;
            row.push_back(rgb == 0 ? '#' : rgb == 0xFFFFFF ? '.' : '?');
        }
        d.rows.push_back(row);
    }
    return d;
}

class GraphicsTest : public PageTest {
protected:
    FakeDialog& Open(std::initializer_list<std::pair<Field, std::int32_t>> fields = {},
                     FakeDialog dialog = FakeDialog::Graphics(), std::uint32_t mode = ui::kModePrompt) {
        return OpenPage(fields, std::move(dialog), mode);
    }
};

// Each dithering draws its own bitmap at its own size in the top-left corner.
TEST_F(GraphicsTest, ThePreviewShowsTheSelectedDithering) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {kNone, ui::kDitherNoneBitmap},
        {kCoarse, ui::kDitherCoarseBitmap},
        {kFine, ui::kDitherFineBitmap},
        {kLineArt, ui::kDitherLineArtBitmap},
    };
    FakeDialog& page = Open();
    for (auto [radio, bitmap] : cases) {
        page.Click(radio);
        auto drawn = page.Draw(kPreview);
        ASSERT_EQ(drawn.size(), 1u) << radio;
        EXPECT_TRUE(DotsEqual(ExpectedPreview(bitmap), ImageDots(drawn[0].first))) << radio;
        EXPECT_EQ(drawn[0].second, std::pair(0, 0));
    }
    EXPECT_EQ(page.changes, 4);
    EXPECT_EQ(page.redraws, std::vector<std::int32_t>(4, kPreview));
}

TEST_F(GraphicsTest, TheFourBitmapsAreTheSampleThroughTheirScreens) {
    for (std::int32_t id : {125, 126, 127, 128}) {
        auto bitmap = ui::RtuLoadBitmap(id);
        ASSERT_TRUE(bitmap) << id;
        EXPECT_EQ(bitmap->pixels.size(), static_cast<std::size_t>(bitmap->width * bitmap->height));
        EXPECT_TRUE(DotsEqual(ExpectedPreview(id), ImageDots(*bitmap))) << id;
    }
    EXPECT_FALSE(ui::RtuLoadBitmap(124));
}

TEST_F(GraphicsTest, OpensWithTheRecordsDitheringAndMirror) {
    FakeDialog& page = Open({{Field::GraphicsDither, 2}, {Field::BytePosMode, 1}});
    EXPECT_TRUE(page.Checked(kFine));
    EXPECT_FALSE(page.Checked(kNone));
    EXPECT_TRUE(page.Checked(kMirror));
    EXPECT_TRUE(DotsEqual(ExpectedPreview(ui::kDitherFineBitmap), ImageDots(page.Draw(kPreview)[0].first)));
    FakeDialog& plain = Open();
    EXPECT_TRUE(plain.Checked(kNone));
    EXPECT_FALSE(plain.Checked(kMirror));
}

TEST_F(GraphicsTest, LeavingStoresDitheringMirrorAndResolution) {
    FakeDialog& page = Open({{Field::ResolutionIndex, 3}, {Field::BitmapDither, 0}});
    page.Click(kLineArt);
    page.Click(kMirror);
    EXPECT_EQ(page.KillActive(), 0);
    EXPECT_EQ(Get(Field::GraphicsDither), 3);
    EXPECT_EQ(Get(Field::BitmapDither), 3);
    EXPECT_EQ(Get(Field::BytePosMode), 1);
    EXPECT_EQ(Get(Field::ResolutionIndex), 0);
    EXPECT_EQ(context_->working.I16(dm::kPrintQuality), 300);
    page.Click(kMirror);
    page.KillActive();
    EXPECT_EQ(Get(Field::BytePosMode), 0);
}

// A template with the print-surface radio buttons: the last two are disabled, the lists
// follow the choice, 1003 is hidden, and the choice is stored as DitherMode.
TEST_F(GraphicsTest, PrintSurfaceChoices) {
    FakeDialog& page = Open({{Field::DitherMode, 1}}, FakeDialog::GraphicsWithSurfaces());
    EXPECT_TRUE(page.Checked(kSurface1));
    EXPECT_FALSE(page.Control(kSurface2).enabled);
    EXPECT_FALSE(page.Control(kSurface3).enabled);
    EXPECT_TRUE(page.Control(kList2010).enabled);
    EXPECT_FALSE(page.Control(kList2013).enabled);
    EXPECT_FALSE(page.Shown(kControl1003));
    page.Click(kSurface0);
    EXPECT_EQ(page.changes, 1);
    page.KillActive();
    EXPECT_EQ(Get(Field::DitherMode), 0);
    // A record from storage may hold surface 2, which turns the lists off.
    FakeDialog& gray = Open({{Field::DitherMode, 2}}, FakeDialog::GraphicsWithSurfaces());
    EXPECT_TRUE(gray.Checked(kSurface2));
    EXPECT_FALSE(gray.Control(kList2010).enabled);
    EXPECT_FALSE(gray.Control(kControl1003).enabled);
    // Without the radio buttons DitherMode is left alone.
    FakeDialog& plain = Open({{Field::DitherMode, 1}});
    plain.KillActive();
    EXPECT_EQ(Get(Field::DitherMode), 1);
}

TEST_F(GraphicsTest, WithoutPermissionEveryHelpMapControlIsDisabled) {
    FakeDialog& page = Open({}, FakeDialog::GraphicsWithSurfaces(), ui::kModePrompt | ui::kModeNoPermission);
    // The help map's controls that the page with its surface buttons carries.
    for (std::int32_t id : {1039, 1044, 2023, 2026, 2027, 2028, 1040, 1034, 2006, 2021, 2024, 2022, 2025}) {
        ASSERT_TRUE(page.HasControl(id)) << id;
        EXPECT_FALSE(page.Control(id).enabled) << id;
    }
}

TEST_F(GraphicsTest, VersionAndHelp) {
    FakeDialog& page = Open();
    page.Click(kVersion);
    ASSERT_EQ(page.modals.size(), 1u);
    EXPECT_EQ(page.modals[0].template_id, ui::kAboutTemplate);
    page.Send(dlg::Message::kHelp, kMirror);
    ASSERT_EQ(page.helps.size(), 1u);
    EXPECT_EQ(page.helps[0].command, dlg::kHelpOnControl);
    // The page's help map: control and topic, to the closing empty entry.
    const std::vector<std::pair<std::int32_t, std::int32_t>> map = {
        {1039, 1210}, {1044, 1210}, {2023, 1210}, {2026, 1210}, {2027, 1210}, {2028, 1210},
        {1040, 1110}, {1034, 1110}, {2006, 1100}, {2007, 1200}, {2010, 1210}, {2013, 1210},
        {1033, 1210}, {2021, 1220}, {2024, 1220}, {2022, 1220}, {2025, 1220}, {0, 0}};
    std::vector<std::pair<std::int32_t, std::int32_t>> got;
    for (const dlg::HelpEntry& e : page.helps[0].map) got.emplace_back(e.control, e.topic);
    EXPECT_EQ(got, map);
}

}  // namespace
}  // namespace k7::test
