// k7driver render with gray images and drawing scripts: known dots from the fixtures, and
// the messages for scripts that cannot be drawn.
#include "tests/driver/dots.h"
#include "tests/driver/driver_fixture.h"
#include "tests/support/k7driver_runner.h"

namespace k7::test {
namespace {

using Result = ToolResult;

// Writes the text to page.k7d in the test's temporary folder, replacing the file on each call, and
// returns a `--draw` option naming it in single quotes, the same quoting that `Data` uses.
class K7DriverDrawTest : public K7DriverRunner {
protected:
    std::string Script(const std::string& text) {
        WriteFile(temp_ / "page.k7d", text);
        return "--draw '" + (temp_ / "page.k7d").string() + "'";
    }
};

// Walks rows top to bottom and, within a row, left to right, so the list comes out in the same
// order as the hand-written dot lists in these tests. An image with no set dots gives an empty
// list.
std::vector<std::pair<int, int>> Black(const Dots& dots) {
    std::vector<std::pair<int, int>> black;
    for (int y = 0; y < dots.height; ++y) {
        for (int x = 0; x < dots.width; ++x) {
            if (dots.At(x, y)) black.emplace_back(x, y);
        }
    }
    return black;
}

TEST_F(K7DriverDrawTest, ScriptsDrawKnownShapes) {
    // The expected dots come from the reference bitmap shapes.pbm, so every dot the script draws
    // must match that fixture exactly.
    Result r = Run("render --draw " + Data("shapes.k7d"));
    ASSERT_EQ(r.code, 0) << r.err;
    ExpectedPage page{'2', '1', 1, false, false, 307, 82, Black(PbmFixture("shapes.pbm"))};
    EXPECT_TRUE(BytesEqual(page.Bytes(), r.out));
    // Images and scripts make one page each, in that order.
    r = Run("render " + Data("dots.pbm") + " --draw " + Data("shapes.k7d") + " --copies 2");
    ASSERT_EQ(r.code, 0) << r.err;
    // The copies count is a field of every page, so the script page from the first check is
    // expected again with copies set to 2, after the image page.
    page.copies = 2;
    // The same dots as `kDots` in k7driver_test.cpp, that is, the set dots of dots.pbm.
    ExpectedPage first{'2', '1', 2, false, false, 307, 82, {{0, 0}, {11, 0}, {5, 3}, {0, 5}}};
    EXPECT_TRUE(BytesEqual(first.Bytes() + page.Bytes(), r.out));
}

TEST_F(K7DriverDrawTest, GrayImages) {
    // Colour on colour: grays up to 127 are nearer to black.
    Result r = Run("render " + Data("grays.pgm") + " --portrait --set RasterOption=3");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(BytesEqual(
        ExpectedPage({'2', '1', 1, true, false, 82, 307, {{0, 0}, {1, 0}, {2, 0}, {6, 0}, {7, 1}}}).Bytes(), r.out));
    // Halftoned (the default), black and white stay black and white; binary samples of two
    // bytes are scaled to 255.
    WriteFile(temp_ / "wide.pgm", std::string("P5\n3 1\n65535\n\x00\x00\xFF\xFF\x00\x00", 19));
    r = Run("render '" + (temp_ / "wide.pgm").string() + "' --portrait");
    ASSERT_EQ(r.code, 0) << r.err;
    // The samples are 0, 65535 and 0, so dots are expected at x 0 and x 2, where the samples are
    // black. The white middle sample stays blank.
    EXPECT_TRUE(BytesEqual(ExpectedPage({'2', '1', 1, true, false, 82, 307, {{0, 0}, {2, 0}}}).Bytes(), r.out));
    // Eight-bit pages take the grays as they are.
    r = Run("render " + Data("grays.pgm") + " --portrait --set DitherMode=1");
    ASSERT_EQ(r.code, 0) << r.err;
    // The expected dots are the same as in the RasterOption=3 run above.
    EXPECT_TRUE(BytesEqual(
        ExpectedPage({'2', '1', 1, true, false, 82, 307, {{0, 0}, {1, 0}, {2, 0}, {6, 0}, {7, 1}}}).Bytes(), r.out));
}

TEST_F(K7DriverDrawTest, EveryCommandRuns) {
    // The script names its font and image without a folder, so copies of them are placed beside
    // page.k7d. Script names are looked up in that folder.
    WriteFile(temp_ / "font5x7.bdf", ReadFile(DataPath("font5x7.bdf")));
    WriteFile(temp_ / "grays.pgm", ReadFile(DataPath("grays.pgm")));
    const std::string script =
        "# every command once\n"
        "rect 0 0 20 20 128\n"
        "region #FF0000 30 0 5 5 40 0 5 5\n"
        "line 0 0 100 80 black\n"
        "polyline black 10 70 50 60 90 75 c 100 60 110 60 120 70 width=3 style=9,3 join=miter cap=square\n"
        "polyline 0 0 50 30 50 close style=alternate\n"
        "polygon winding 64 130 0 170 0 150 40\n"
        "font font5x7.bdf\n"
        "text 180 2 black \"DUO-9\" opaque=200\n"
        "gradient 220 0 40 40 black white vertical\n"
        "triangle 260 0 black 300 0 white 280 40 #808080\n"
        "image grays.pgm 10 45 rop=8888\n"
        "image grays.pgm 10 50 rop=F0F0 pattern=black\n"
        "stretch grays.pgm 60 40 40 10 mode=4\n"
        "blend grays.pgm 100 40 16 4 100\n"
        "transparent grays.pgm 120 40 16 4 255\n"
        "plg grays.pgm 140 40 160 50 130 60 mode=3\n"
        "clip 0 0 10 10 5 5 10 10\n"
        "rect 0 0 30 30 black\n";
    // The same script runs three times: with the default settings, as eight-bit pages on a 1500
    // length, and with changed dither settings. The checks use EXPECT, so one failing run does not
    // hide the others.
    for (const char* settings : {"", " --set DitherMode=1 --length 1500", " --set DitherOption=0 --dither fine"}) {
        Result r = Run("render " + Script(script) + settings);
        EXPECT_EQ(r.code, 0) << settings << ": " << r.err;
        EXPECT_EQ(r.err, "");
        // Skips the first 11 bytes, the part the other tests compare with `substr(0, 11)`, and
        // requires more than 100 nonzero bytes after them.
        EXPECT_GT(std::count_if(r.out.begin() + 11, r.out.end(), [](char c) { return c != 0; }), 100) << settings;
    }
}

TEST_F(K7DriverDrawTest, ScriptProblemsNameTheLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"rect 0 0 5 5 black\nsquare 1 2\n", "page.k7d:2: unknown command \"square\""},
        {"rect 0 0 5 5\n", "page.k7d:1: rect needs a colour"},
        {"rect 0 0 5 black\n", "rect: a height is a whole number from -67108864 to 67108864, not \"black\""},
        {"rect 0 0 5 5 300\n", "\"300\" is not a colour"},
        {"rect 0 0 -5 5 0\n", "rect: a width cannot be negative"},
        {"rect 0 0 5 5 0 7\n", "rect has an argument too many: \"7\""},
        {"rect 0 0 5 5 0 rop=CC\n", "rect has no option rop"},
        {"line 0 0 99999999999 5 0\n", "is a whole number from -67108864 to 67108864"},
        {"text 0 0 0 \"A\"\n", "text needs a font command before it"},
        {"font missing.bdf\n", "cannot read"},
        {"font page.k7d\n", "a BDF font starts with STARTFONT"},
        {"text 0 0 0 \"unclosed\n", "text in quotes has no closing quote"},
        {"polygon evenodd 0 0 0 5 5 5 0\n", "polygon needs alternate or winding first"},
        {"polygon winding 0 c 1 1 2 2 3 3\n", "a curve needs a point before it"},
        {"polyline 0 1 1\n", "polyline needs at least two points"},
        {"polyline 0 1\n", "polyline needs y"},
        {"polyline 0 1 1 width=0\n", "width is 1 to 1000 pixels"},
        {"image none.pbm 0 0\n", "cannot read"},
        {"stretch missing.pgm 0 0 1 1 mode=5\n", "cannot read"},
        {"gradient 0 0 5 5 0 255 diagonal\n", "gradient runs horizontal or vertical"},
    };
    // Each bad script must exit with code 1 and write nothing to standard output. Messages are
    // matched as substrings, so some cases check only the text after the "page.k7d:N: " prefix.
    for (const auto& [text, message] : cases) {
        Result r = Run("render " + Script(text));
        EXPECT_EQ(r.code, 1) << text;
        EXPECT_NE(r.err.find(message), std::string::npos) << text << ": " << r.err;
        EXPECT_EQ(r.out, "") << text;
    }
    // A missing `--draw` value is a usage error (code 2). A script file that cannot be read gives
    // code 1, like other read failures.
    Result r = Run("render --draw");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--draw needs a value"), std::string::npos);
    r = Run("render --draw '" + (temp_ / "none.k7d").string() + "'");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace k7::test
