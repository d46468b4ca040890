// One job's choices as each front end reads them: the k7driver tool's options, the queue's
// CUPS options of the printing preferences, and a raster page's header with the filter's job
// options. Each parses into the one model, and the device modes built from it are the same.
#include "driver/common/job_choices.h"
#include "driver/cups/page_settings.h"
#include "driver/cups/raster_options.h"
#include "tools/k7driver/job_options.h"
#include "driver/prefs/settings_options.h"
#include "platform/printer.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

namespace k7::test {
namespace {

// This is what a raster page carries to the filter: the page length in points, the integer choice
// codes, and the job's option and copies strings.
struct RasterChoices {
    double length_points;
    std::uint32_t paper_code, medium_code, dithering, mirror;
    const char* options;
    const char* copies;
};

struct Case {
    const char* what;
    std::vector<std::string> tool;
    prefs::CupsOptions queue;
    RasterChoices raster;
    // Here the expected choices are the model the tool is compared with directly.
    drv::JobChoices expected;  // what the tool reads; the others build the same device mode
};

TEST(JobChoices, EveryFrontEndBuildsTheSameDeviceMode) {
    // Tool lengths are in tenths of a millimetre and raster lengths in points: 450 is 45 mm, and
    // 45 / 25.4 × 72 ≈ 127.56; likewise 300 gives 85.04 and 1500 gives 425.2. The media number is
    // either the raster paper code or the medium code, with the other set to 0.
    const Case cases[] = {
        {"Tube 4.0mm, 45 mm, landscape, 3 copies, fine, mirrored",
         {"--media", "259", "--length", "450", "--landscape", "--copies", "3", "--dither", "fine", "--mirror"},
         {{"MediaType", "Tube4.0mm"},
          {"PageSize", "Custom.5x45mm"},
          {"orientation-requested", "4"},
          {"copies", "3"},
          {"K7Dithering", "Fine"},
          {"K7MirrorPrint", "True"}},
         {127.56, 0, 259, 3, 2, "orientation-requested=4", "3"},
         {259, 450, drv::kLandscape, 3, 2, 1, {}}},
        {"Label 9mm, 30 mm, portrait, one copy, line art",
         {"--media", "269", "--length", "300", "--portrait", "--copies", "1", "--dither", "lineart"},
         {{"PageSize", "Label9mm"},
          {"orientation-requested", "3"},
          {"copies", "1"},
          {"K7Dithering", "LineArt"},
          {"K7MirrorPrint", "False"}},
         {85.04, 269, 0, 4, 1, "orientation-requested=3", "1"},
         {269, 300, drv::kPortrait, 1, 3, std::nullopt, {}}},
        {"Terminal I.D. 9.0mm, 150 mm, 10 copies, none",
         {"--media", "281", "--length", "1500", "--portrait", "--copies", "10", "--dither", "none"},
         {{"MediaType", "TerminalI.D.9.0mm"},
          {"PageSize", "Custom.9x150mm"},
          {"orientation-requested", "3"},
          {"copies", "10"},
          {"K7Dithering", "None"}},
         {425.2, 0, 281, 1, 0, "orientation-requested=3", "10"},
         {281, 1500, drv::kPortrait, 10, 0, std::nullopt, {}}},
    };
    TempDir temp;
    // One printer in a temporary store serves every case, since building a device mode reads from
    // it.
    platform::Printer printer(platform::PrinterStore(temp / "printers"), u"K-7Duo");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto tool = tool::ParseJobOptions(c.tool, &error);
        ASSERT_TRUE(tool) << error;
        // Only the tool's parse is compared with the model itself; the queue and the filter are
        // checked through the device modes they build.
        EXPECT_EQ(tool->choices, c.expected);

        const drv::JobChoices queue = prefs::ChoicesFromOptions(c.queue);

        cups::RasterPage page;
        // Index 1 of page_size is the length, which the raster gives in points.
        page.page_size[1] = c.raster.length_points;
        page.integers[cups::kPaperSizeCode] = c.raster.paper_code;
        page.integers[cups::kMediumCode] = c.raster.medium_code;
        page.integers[cups::kDitheringChoice] = c.raster.dithering;
        page.integers[cups::kMirrorChoice] = c.raster.mirror;
        // The copies string is checked against cups::kDefaultMaxCopies, and a refusal reports its
        // reason through error.
        auto request = cups::ParseJobRequest(c.raster.options, c.raster.copies, cups::kDefaultMaxCopies, &error);
        ASSERT_TRUE(request) << error;
        const cups::PageSettings filter = cups::SettingsForPage(page, *request);
        EXPECT_EQ(filter.error, "");

        // The device mode built from the expected choices is the reference that both other front
        // ends must match byte for byte.
        const auto expected = drv::DevModeForChoices(c.expected, printer);
        EXPECT_EQ(drv::DevModeForChoices(queue, printer), expected) << "the printing preferences";
        EXPECT_EQ(drv::DevModeForChoices(filter, printer), expected) << "the filter";
    }
}

}  // namespace
}  // namespace k7::test
