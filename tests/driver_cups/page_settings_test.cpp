// Settings of a raster page from its header and the job's options, and the device mode the
// filter hands the driver: what the driver's merge makes of it.
#include "driver/cups/page_settings.h"
#include "driver/cups/raster_options.h"
#include "platform/printer.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

namespace k7::test {
namespace {

using cups::JobRequest;
using cups::PageSettings;
using drv::Field;

// Each case passes an options string and a copies string to ParseJobRequest with 50 as the most
// copies. An orientation-requested value wins over a bare "landscape" (3 with "landscape" gives
// portrait), 5 reads as landscape, 6 as portrait, and 7 leaves the orientation open.
TEST(JobRequest, ReadsOrientationAndCopies) {
    struct Case {
        const char* options;
        const char* copies;
        std::optional<std::int32_t> orientation;
        int expected_copies;  // 0: refused
    };
    // Copies must be a whole number from 1 to 50. 51 is one past the limit, "2147483647" and the
    // 20-digit value overflow nothing but are still out of range, and zero, negative, trailing
    // letters and the empty string are refused too.
    const Case cases[] = {
        {"", "1", std::nullopt, 1},
        {"landscape", "3", drv::kLandscape, 3},
        {"landscape=false", "1", std::nullopt, 1},
        {"orientation-requested=3 landscape", "25", drv::kPortrait, 25},
        {"orientation-requested=4", "50", drv::kLandscape, 50},
        {"orientation-requested=5", "1", drv::kLandscape, 1},
        {"orientation-requested=6", "2", drv::kPortrait, 2},
        {"orientation-requested=7", "10", std::nullopt, 10},
        {"", "51", std::nullopt, 0},
        {"", "2147483647", std::nullopt, 0},
        {"", "99999999999999999999", std::nullopt, 0},
        {"", "0", std::nullopt, 0},
        {"", "-4", std::nullopt, 0},
        {"", "x", std::nullopt, 0},
        {"", "3x", std::nullopt, 0},
        {"", "", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.options << ", copies " << c.copies);
        std::string error;
        // The third argument sets the upper bound that the refusal message names.
        auto job = cups::ParseJobRequest(c.options, c.copies, 50, &error);
        if (c.expected_copies == 0) {
            ASSERT_FALSE(job);
            // The message quotes the copies text as it came, so "3x" or "" appear verbatim rather
            // than a parsed number.
            EXPECT_EQ(error, "the job asks for \"" + std::string(c.copies) + "\" copies; 1 to 50 can be printed");
            continue;
        }
        ASSERT_TRUE(job) << error;
        EXPECT_EQ(job->orientation, c.orientation);
        EXPECT_EQ(job->copies, c.expected_copies);
    }
}

// Only a readable PPD with a numeric *cupsMaxCopies line sets the limit. A null path, a missing
// file, a file without the keyword, or a non-numeric value all fall back to kDefaultMaxCopies.
TEST(JobRequest, TheMostCopiesComeFromThePpd) {
    TempDir temp;
    EXPECT_EQ(cups::MaxCopiesOfPpd(nullptr), cups::kDefaultMaxCopies);
    EXPECT_EQ(cups::MaxCopiesOfPpd((temp / "missing.ppd").c_str()), cups::kDefaultMaxCopies);
    // Every file gets the same header, so the *cupsMaxCopies line is the only thing that differs
    // between them.
    const std::string head = "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*LanguageVersion: English\n"
                             "*LanguageEncoding: ISOLatin1\n*ModelName: \"K-7Duo\"\n";
    WriteFile(temp / "limit.ppd", head + "*cupsMaxCopies: 120\n");
    EXPECT_EQ(cups::MaxCopiesOfPpd((temp / "limit.ppd").c_str()), 120);
    WriteFile(temp / "none.ppd", head);
    EXPECT_EQ(cups::MaxCopiesOfPpd((temp / "none.ppd").c_str()), cups::kDefaultMaxCopies);
    WriteFile(temp / "bad.ppd", head + "*cupsMaxCopies: many\n");
    EXPECT_EQ(cups::MaxCopiesOfPpd((temp / "bad.ppd").c_str()), cups::kDefaultMaxCopies);
}

// Builds a page 25.51 points wide (9 mm) with the given length and the two code fields set. Every
// other field keeps its default.
cups::RasterPage Page(double length_points, std::uint32_t paper_code, std::uint32_t medium_code) {
    cups::RasterPage p;
    p.page_size[0] = 25.51;
    p.page_size[1] = length_points;
    p.integers[cups::kPaperSizeCode] = paper_code;
    p.integers[cups::kMediumCode] = medium_code;
    return p;
}

// Lengths come back in tenths of a millimetre: 85.04 points is 30 mm, giving 300. The accepted
// range is 80 to 1500 (8 to 150 mm). A medium code that names a medium wins over the paper size
// code; an unknown one warns and falls back to the paper size, or to the printer's medium when
// there is none.
TEST(PageSettings, TakeTheMediumAndLengthOfThePage) {
    struct Case {
        const char* what;
        double points;
        std::uint32_t paper_code, medium_code;
        std::optional<std::int32_t> code, length;
        const char* error;
        const char* warning;
    };
    const Case cases[] = {
        {"a named size", 85.04, 269, 0, 269, 300, "", ""},
        {"a chosen medium wins", 85.04, 269, 259, 259, 300, "", ""},
        // The scheduler passes custom sizes in whole points: 127 points are 44.8 mm.
        {"a custom size", 127.0, 0, 260, 260, 450, "", ""},
        {"neither", 127.56, 0, 0, std::nullopt, 450, "", ""},
        {"no size", 0, 269, 0, 269, std::nullopt, "", ""},
        {"the shortest piece", 22.68, 269, 0, 269, 80, "", ""},
        {"the longest piece", 425.2, 269, 0, 269, 1500, "", ""},
        {"too short", 14.0, 269, 0, 269, std::nullopt, "the page is 5 mm long; pieces of 8 to 150 mm can be printed",
         ""},
        {"too long", 720.0, 269, 0, 269, std::nullopt,
         "the page is 254 mm long; pieces of 8 to 150 mm can be printed", ""},
        {"absurdly long", 3e38, 269, 0, 269, std::nullopt,
         "the page is more than 1 km long; pieces of 8 to 150 mm can be printed", ""},
        {"a medium code of no medium", 85.04, 269, 9999, 269, 300, "",
         "the page's medium code 9999 names no medium; the paper size's medium (code 269) is used"},
        {"no medium at all", 85.04, 0, 70000, std::nullopt, 300, "",
         "the page's medium code 70000 names no medium; the printer's medium is used"},
    };
    // Every case uses an empty job request, so only the page header decides the result.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageSettings s = cups::SettingsForPage(Page(c.points, c.paper_code, c.medium_code), {});
        EXPECT_EQ(s.paper_code, c.code);
        EXPECT_EQ(s.length, c.length);
        EXPECT_EQ(s.error, c.error);
        EXPECT_EQ(s.warning, c.warning);
    }
}

TEST(PageSettings, TakeDitheringMirrorAndTheJobsChoices) {
    cups::RasterPage page = Page(85.04, 269, 0);
    // No dithering or mirror field is set here, so both stay open while the job's orientation
    // passes through.
    PageSettings s = cups::SettingsForPage(page, {drv::kPortrait, 25});
    EXPECT_EQ(s.dither_row, std::nullopt);
    EXPECT_EQ(s.mirror, std::nullopt);
    EXPECT_EQ(s.orientation, drv::kPortrait);
    EXPECT_EQ(s.copies, 10);
    // Header choices are one above the driver's value: dithering 4 becomes dither row 3, and
    // mirror 2 becomes 1.
    page.integers[cups::kDitheringChoice] = 4;
    page.integers[cups::kMirrorChoice] = 2;
    s = cups::SettingsForPage(page, {});
    EXPECT_EQ(s.dither_row, 3);
    EXPECT_EQ(s.mirror, 1);
    // Dithering choice 5 leaves the dither row open, while mirror choice 1 gives 0 rather than
    // open.
    page.integers[cups::kDitheringChoice] = 5;
    page.integers[cups::kMirrorChoice] = 1;
    s = cups::SettingsForPage(page, {});
    EXPECT_EQ(s.dither_row, std::nullopt);
    EXPECT_EQ(s.mirror, 0);
}

// The record the driver builds from the device mode, by the conversion of its enable entry.
drv::SelfDMode DriverRecord(const std::array<std::uint8_t, drv::kDevModeSize>& devmode, platform::Printer& printer) {
    drv::SelfDMode record;
    // Converts the device mode into record.bytes with the copy-record and always-merge flags.
    drv::CfcConvertSelfDMode(record.bytes, devmode, &printer, printer.Name(), 0,
                             drv::kConvertCopyRecord | drv::kConvertMergeAlways, 1);
    return record;
}

// Each setting comes back in its driver field: dither_row lands in GraphicsDither and mirror in
// BytePosMode.
TEST(PageSettings, BecomeTheDeviceModeTheDriverMerges) {
    TempDir temp;
    // The store lives in a fresh temporary directory. The printer's own settings, seen in the
    // second half, are therefore medium 269, landscape, BytePosMode 0 and one copy.
    platform::Printer printer(platform::PrinterStore(temp / "printers"), u"K-7Duo");
    PageSettings s;
    s.paper_code = 259;
    s.length = 450;
    s.orientation = drv::kPortrait;
    s.dither_row = 2;
    s.mirror = 1;
    s.copies = 3;
    drv::SelfDMode r = DriverRecord(drv::DevModeForChoices(s, printer), printer);
    EXPECT_EQ(r.Get(Field::PaperSize), 259);
    EXPECT_EQ(r.Get(Field::PaperLength), 450);
    EXPECT_EQ(r.Get(Field::Orientation), drv::kPortrait);
    EXPECT_EQ(r.Get(Field::GraphicsDither), 2);
    // The device mode carries the bitmap row too, but the driver's merge never takes it.
    EXPECT_EQ(r.Get(Field::BitmapDither), 0);
    EXPECT_EQ(r.Get(Field::BytePosMode), 1);
    EXPECT_EQ(r.Get(Field::Copies), 3);

    // What the page leaves open keeps the printer's settings; a length alone keeps the
    // printer's medium.
    PageSettings open;
    // Only the length is set, so every other field should come from the printer.
    open.length = 800;
    r = DriverRecord(drv::DevModeForChoices(open, printer), printer);
    // The unset paper code keeps the printer's medium 269 while the length 800 is still taken.
    EXPECT_EQ(r.Get(Field::PaperSize), 269);
    EXPECT_EQ(r.Get(Field::PaperLength), 800);
    EXPECT_EQ(r.Get(Field::Orientation), drv::kLandscape);
    EXPECT_EQ(r.Get(Field::BytePosMode), 0);
    EXPECT_EQ(r.Get(Field::Copies), 1);
}

}  // namespace
}  // namespace k7::test
