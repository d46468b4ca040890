// The k7driver tool end to end: page streams from PBM fixtures, geometry, device modes,
// stored data, and its messages for bad options.
#include "tests/driver/driver_fixture.h"
#include "tests/support/k7driver_runner.h"

namespace k7::test {
namespace {

using Result = ToolResult;

using K7DriverTest = K7DriverRunner;

// The set dots of dots.pbm as (x, y) pairs. Several tests expect exactly these on the rendered
// page.
const std::vector<std::pair<int, int>> kDots = {{0, 0}, {11, 0}, {5, 3}, {0, 5}};

TEST_F(K7DriverTest, RendersPagesDotForDot) {
    Result r = Run("render " + Data("dots.pbm") + " --portrait");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(BytesEqual(ExpectedPage({'2', '1', 1, true, false, 82, 307, kDots}).Bytes(), r.out));

    // Two images make two pages, each carrying the copies and mirror settings. With `--output`,
    // standard output stays empty and the file holds the two pages back to back.
    r = Run("render " + Data("dots.pbm") + " " + Data("blank.pbm") + " --copies 2 --mirror --output " +
            (temp_ / "job.prn").string());
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(BytesEqual(ExpectedPage({'2', '1', 2, false, true, 307, 82, kDots}).Bytes() +
                               ExpectedPage({'2', '1', 2, false, true, 307, 82, {}}).Bytes(),
                           ReadFile(temp_ / "job.prn")));
}

TEST_F(K7DriverTest, ImagesAreClippedToThePrintableArea) {
    std::vector<std::pair<int, int>> row;
    // With `--media 257 --length 80` the expected page is 35 dots wide and 47 high, with only the
    // 35 dots of its top row set. Any part of bar.pbm outside that area must not appear.
    for (int x = 0; x < 35; ++x) row.emplace_back(x, 0);
    Result r = Run("render " + Data("bar.pbm") + " --portrait --media 257 --length 80");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(BytesEqual(ExpectedPage({'0', '0', 1, true, false, 35, 47, row}).Bytes(), r.out));
}

TEST_F(K7DriverTest, RefusedValuesAreKeptOut) {
    Result r = Run("render " + Data("blank.pbm") + " --copies 11 --length 20 --media 256 --set DitherMode=3");
    ASSERT_EQ(r.code, 0) << r.err;
    // These options still give exit code 0. Only the 11-byte start of the stream is compared,
    // against fixed text.
    EXPECT_EQ(r.out.substr(0, 11), "\x1b" "B210105760");
}

TEST_F(K7DriverTest, EightBitPagesThroughTheTool) {
    Result one = Run("render " + Data("dots.pbm") + " --length 1500");
    Result eight = Run("render " + Data("dots.pbm") + " --length 1500 --set DitherMode=1 --dither fine");
    ASSERT_EQ(eight.code, 0) << eight.err;
    // For this bilevel PBM fixture, eight-bit pages with fine dither must produce the same bytes
    // as the default settings.
    EXPECT_TRUE(BytesEqual(one.out, eight.out));
}

TEST_F(K7DriverTest, Geometry) {
    Result r = Run("geometry");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "paper_format 300 90 260 70 354 106 307 82 23 11\n"
              "banding_format 1 1 4 8 18 0 0 2\n"
              "page_descriptor 0 0 320 88 307 82 40 0\n"
              "band 0 0 320 88 307 88 40 1\n");
    // Portrait, another media, no side margin and eight-bit pages together change all four lines
    // of the answer.
    r = Run("geometry --portrait --media 280 --set MarginSide=0 --set DitherMode=1");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "paper_format 85 300 70 260 100 354 82 307 8 23\n"
              "banding_format 1 128 4 1 17 0 0 2\n"
              "page_descriptor 0 0 84 307 82 307 84 0\n"
              "band 0 0 84 307 84 307 84 1\n");
}

TEST_F(K7DriverTest, DeviceModes) {
    Result r = Run("devmode --copies 3 --dither lineart --set MarginSide=0 --set DitherMode=2");
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* line : {"dmDeviceName K-7Duo\n", "dmFields 0x0200A74F\n", "dmCopies 3\n", "Copies 3\n",
                             "GraphicsDither 3\n", "BitmapDither 0\n", "MarginSide 0\n", "DitherMode 0\n",
                             "dmFormName Label 9mm\n", "Signature 0x28116119\n", "ReadyPaper2 0\n"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    // Requires exactly 55 newline-terminated lines, so a field added or dropped from the listing
    // is caught.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 55);

    r = Run("devmode --hex");
    ASSERT_EQ(r.code, 0);
    std::string golden = ReadFile(DataPath("default_selfdmode.hex"));
    // The golden file may hold spaces and line breaks. Removing them leaves the single hex line
    // the tool prints, which is then compared with its trailing newline added.
    golden.erase(std::remove_if(golden.begin(), golden.end(), [](char c) { return c == ' ' || c == '\n'; }),
                 golden.end());
    EXPECT_EQ(r.out, golden + "\n");
}

TEST_F(K7DriverTest, StoredData) {
    Result r = Run("data get 'PrintProcCaps_NT EMF 1.006'");
    // Before any set, reading the value fails with code 1.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("has no value"), std::string::npos);
    r = Run("data set 'PrintProcCaps_NT EMF 1.006' '01000000 0B000000 03000000 0A000000'");
    ASSERT_EQ(r.code, 0) << r.err;
    r = Run("data get 'PrintProcCaps_NT EMF 1.006'");
    // The value is set as spaced 8-digit hex words and read back one byte at a time, each byte as
    // two digits with a space between bytes.
    EXPECT_EQ(r.out, "01 00 00 00 0B 00 00 00 03 00 00 00 0A 00 00 00\n");
    // A set with no bytes stores an empty value, here under another printer. Reading it back
    // prints only a newline.
    r = Run("data set Empty --printer Other");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Run("data get Empty --printer Other").out, "\n");
    // The print processor's copy limit of 10 now applies to the job.
    r = Run("render " + Data("blank.pbm") + " --copies 10");
    EXPECT_EQ(r.out.substr(0, 11), "\x1b" "B211005760");
}

TEST_F(K7DriverTest, HelpPrintsTheUsage) {
    for (const char* args : {"--help", "-h"}) {
        Result r = Run(args);
        EXPECT_EQ(r.code, 0) << args;
        // `rfind` with position 0 returns 0 only when the output begins with the usage line.
        EXPECT_EQ(r.out.rfind("usage: k7driver render", 0), 0u) << args << ": " << r.out;
        EXPECT_EQ(r.err, "") << args;
    }
}

TEST_F(K7DriverTest, BadOptionsSayWhatIsWrong) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "no command"},
        {"print", "unknown command \"print\""},
        {"render", "render needs at least one image"},
        {"render x.pbm --copies", "--copies needs a value"},
        {"render x.pbm --copies two", "--copies needs a whole number"},
        {"render x.pbm --length 40000", "--length needs a whole number"},
        {"render x.pbm --dither heavy", "--dither takes none, coarse, fine or lineart"},
        {"render x.pbm --set Copies", "--set takes FIELD=VALUE"},
        {"render x.pbm --set dmCopies=2", "--set takes FIELD=VALUE"},
        {"render x.pbm --set HalftoneInfo=2", "--set takes FIELD=VALUE"},
        {"render x.pbm --set Copies=many", "--set Copies needs a whole 32-bit number"},
        {"render x.pbm --fast", "unknown option --fast"},
        {"geometry x.pbm", "geometry takes no images"},
        {"data", "data needs get or set"},
        {"data get", "data get needs a value name"},
        {"data set Name zz", "\"zz\" is not a sequence of hexadecimal bytes"},
        {"data set Name ABC", "is not a sequence of hexadecimal bytes"},
    };
    // Every bad command line exits with code 2 and writes both its own message and the usage text
    // to standard error.
    for (const auto& [args, message] : cases) {
        Result r = Run(args);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_NE(r.err.find(message), std::string::npos) << args << ": " << r.err;
        EXPECT_NE(r.err.find("usage: k7driver"), std::string::npos) << args;
    }
}

TEST_F(K7DriverTest, UnreadableImagesFail) {
    // Each of these files claims more data than it holds. The 2 by 2 gray image needs 4 samples
    // but has 3, the 64 by 64 bitmap needs 8 * 64 = 512 bytes but has 2, and the plain 3 by 3
    // image has 6 values for 9 pixels.
    WriteFile(temp_ / "gray.pgm", "P5\n2 2\n255\n\x10\x20\x30");
    WriteFile(temp_ / "short.pbm", "P4\n64 64\n\xFF\xFF");
    WriteFile(temp_ / "plain.pbm", "P1\n3 3\n1 0 1\n0 2 0\n");
    const std::pair<std::string, std::string> cases[] = {
        {(temp_ / "missing.pbm").string(), "cannot read"},
        {(temp_ / "gray.pgm").string(), "the PGM image is shorter than its size says"},
        {(temp_ / "short.pbm").string(), "shorter than its size says"},
        {(temp_ / "plain.pbm").string(), "shorter than its size says"},
    };
    for (const auto& [file, message] : cases) {
        Result r = Run("render '" + file + "' --output " + (temp_ / "job.prn").string());
        EXPECT_EQ(r.code, 1) << file;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    }
    // An output path inside a folder that does not exist fails with code 1, and the message names
    // that path.
    Result r = Run("render " + Data("blank.pbm") + " --output /nonexistent/dir/job.prn");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("cannot create /nonexistent/dir/job.prn"), std::string::npos);
}

}  // namespace
}  // namespace k7::test
