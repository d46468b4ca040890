// The queue's PPD as k7driver writes it from the interface driver's answers for a printer:
// media keywords, sizes and printable areas, the custom size range, and defaults that
// follow the printer's stored settings.
#include "driver/common/printer_data.h"
#include "driver/common/selfdmode.h"
#include "tools/k7driver/k7driver_commands.h"
#include "driver/cups/ppd_writer.h"
#include "platform/printer.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace k7::test {
namespace {

using drv::Field;

// Spaces are dropped and the letter after a dropped space is upper-cased ("Shrink tube" becomes
// "ShrinkTube"). Digits, dots and letters not following a space stay as they are.
TEST(MediumKeyword, KeepsLettersDigitsAndDots) {
    EXPECT_EQ(cups::MediumKeyword("Tube 2.5mm"), "Tube2.5mm");
    EXPECT_EQ(cups::MediumKeyword("Shrink tube 3.0mm"), "ShrinkTube3.0mm");
    EXPECT_EQ(cups::MediumKeyword("4mm I.D.Strip"), "4mmI.D.Strip");
    EXPECT_EQ(cups::MediumKeyword("Terminal I.D.10.0mm"), "TerminalI.D.10.0mm");
}

class PpdTest : public ::testing::Test {
protected:
    // Points the printer data at this test's temporary directory, the same store
    // DefaultsFollowThePrintersStoredSettings writes through platform::Printer. TearDown clears it
    // for later tests.
    void SetUp() override { setenv("K7_PRINTER_DATA", (temp_ / "printers").c_str(), 1); }
    void TearDown() override { unsetenv("K7_PRINTER_DATA"); }

    // Runs the k7driver "ppd" command in process. It expects exit code 0, reports stderr on
    // failure, and returns stdout.
    std::string Ppd() {
        std::ostringstream out, err;
        EXPECT_EQ(tool::RunK7Driver({"ppd", "--printer", "K-7Duo"}, out, err), 0) << err.str();
        return out.str();
    }
    static std::vector<std::string> LinesStarting(const std::string& ppd, const std::string& start) {
        std::vector<std::string> lines;
        std::istringstream in(ppd);
        for (std::string line; std::getline(in, line);)
            if (line.starts_with(start)) lines.push_back(line);
        return lines;
    }

    TempDir temp_;
};

TEST_F(PpdTest, DescribesTheDeviceAsTheInterfaceDriverAnswers) {
    const std::string ppd = Ppd();
    // 27 media, each a paper size, a region, a printable area, a dimension and a medium.
    auto sizes = LinesStarting(ppd, "*PageSize ");
    ASSERT_EQ(sizes.size(), 27u);
    std::set<std::string> keywords;
    // The keyword runs from column 10, just past "*PageSize ", to the slash. A set of 27 proves
    // that no two media share a keyword.
    for (const std::string& line : sizes) keywords.insert(line.substr(10, line.find('/') - 10));
    EXPECT_EQ(keywords.size(), 27u);
    EXPECT_EQ(LinesStarting(ppd, "*PageRegion ").size(), 27u);
    EXPECT_EQ(LinesStarting(ppd, "*ImageableArea ").size(), 27u);
    EXPECT_EQ(LinesStarting(ppd, "*PaperDimension ").size(), 27u);
    // There is one more *MediaType line than there are page sizes.
    EXPECT_EQ(LinesStarting(ppd, "*MediaType ").size(), 28u);
    // Tube 2.5mm is 14.17 x 85.04 points (5 x 30 mm). Its paper size code goes into cupsInteger0,
    // media types set cupsInteger1, and dithering sets cupsInteger2.
    EXPECT_EQ(sizes.front(),
              "*PageSize Tube2.5mm/Tube 2.5mm: \"<</PageSize[14.17 85.04]/ImagingBBox null/cupsInteger0 257>>setpagedevice\"");
    // "Label 9mm": 9 x 30 mm, side margins 1 mm, 2 mm lost at each end; "Terminal I.D.
    // 8.5mm" has its second side margin (0.7 mm) on the left.
    for (const char* line : {
             "*DefaultPageSize: Label9mm",
             "*ImageableArea Label9mm/Label 9mm: \"2.83 5.67 22.68 79.37\"",
             "*ImageableArea TerminalI.D.8.5mm/Terminal I.D. 8.5mm: \"1.98 5.67 21.83 79.37\"",
             "*PaperDimension Label12mm/Label 12mm: \"34.02 85.04\"",
             "*MediaType Tube4.0mm/Tube 4.0mm: \"<</cupsInteger1 259>>setpagedevice\"",
             // Custom sizes: 4 to 12 mm wide, pieces of 8 to 150 mm.
             "*ParamCustomPageSize Width: 1 points 11.34 34.02",
             "*ParamCustomPageSize Height: 2 points 22.68 425.20",
             "*HWMargins: 0 5.67 0 5.67",
             "*Resolution 300dpi/300 dpi: \"<</HWResolution[300 300]>>setpagedevice\"",
             // "landscape" means orientation-requested=4 whatever the driver's margin side.
             "*LandscapeOrientation: Plus90",
             "*cupsManualCopies: False",
             "*cupsMaxCopies: 9999",
             "*cupsFilter: \"application/vnd.cups-raster 50 rastertok7\"",
             "*DefaultK7Dithering: None",
             "*K7Dithering LineArt/Line Art: \"<</cupsInteger2 4>>setpagedevice\"",
             "*DefaultK7MirrorPrint: False",
             "*FileVersion: \"3.01\"",
         }) {
        // The trailing newline makes each expected line match only as a whole line, not as a
        // prefix of a longer one.
        EXPECT_NE(ppd.find(std::string(line) + "\n"), std::string::npos) << line;
    }
}

// The stored record names medium 259, a 45 mm length, dither row 2 and BytePosMode 1. The PPD
// turns these into Tube4.0mm, a 127.56-point page whose imageable top is 127.56 - 5.67 = 121.89,
// Fine dithering, and mirror True.
TEST_F(PpdTest, DefaultsFollowThePrintersStoredSettings) {
    platform::Printer printer(platform::PrinterStore(temp_ / "printers"), u"K-7Duo");
    drv::SelfDMode record;
    drv::UdcResetSelfDMode(record, &printer, printer.Name());
    record.Set(Field::Signature, static_cast<std::int32_t>(drv::kSignature));
    record.Set(Field::PaperSize, 259);
    record.Set(Field::PaperLength, 450);
    record.Set(Field::GraphicsDither, 2);
    record.Set(Field::BytePosMode, 1);
    record.Set(Field::MarginSide, 0);
    drv::UdcUpdateCmnDModeArea(record, &printer, printer.Name());
    // The record goes both into the store as the default device mode and through
    // RtcWriteRegSelfDMode, which must return 1.
    ASSERT_TRUE(printer.Store().WriteDefaultDevMode(
        printer.Name(), std::string(reinterpret_cast<const char*>(record.bytes.data()), drv::kDevModeSize)));
    ASSERT_EQ(drv::RtcWriteRegSelfDMode(record, &printer, printer.Name()), 1);

    const std::string ppd = Ppd();
    for (const char* line : {
             "*DefaultPageSize: Tube4.0mm",
             "*PaperDimension Label9mm/Label 9mm: \"25.51 127.56\"",
             "*ImageableArea Label9mm/Label 9mm: \"2.83 5.67 22.68 121.89\"",
             "*DefaultK7Dithering: Fine",
             "*DefaultK7MirrorPrint: True",
         }) {
        EXPECT_NE(ppd.find(std::string(line) + "\n"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace k7::test
