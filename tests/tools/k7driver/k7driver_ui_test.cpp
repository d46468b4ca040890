// k7driver caps, jobattr, event and convert end to end: the answers a host program reads.
#include "tests/support/k7driver_runner.h"

namespace k7::test {
namespace {

using Result = ToolResult;
using K7DriverUiTest = K7DriverRunner;

TEST_F(K7DriverUiTest, CapabilitiesAsTheQueueDescriptionReadsThem) {
    Result r = Run("caps 16");
    ASSERT_EQ(r.code, 0) << r.err;
    // Only the opening lines and the last two names are checked, so names in the middle of the
    // list can change without breaking the test.
    EXPECT_TRUE(r.out.starts_with("27\nTube 2.5mm\nTube 3.0mm\n")) << r.out;
    EXPECT_TRUE(r.out.ends_with("Terminal I.D. 9.5mm\nTerminal I.D.10.0mm\n")) << r.out;

    struct Case {
        const char* args;
        const char* out;
    };
    const Case cases[] = {
        {"caps 4", "5242920\n40 80\n"},
        {"caps 5", "98304120\n120 1500\n"},
        {"caps 6", "2\n14\n4\n"},
        {"caps 12", "2\nCassette\nManualFeed\n"},
        {"caps 13", "1\n300 300\n"},
        {"caps 18", "10\n"},
        {"caps 29", "1\nTube 2.5mm\n"},
        {"caps 35", "3\n1\n2\n3\n"},
        {"caps 36", "-1\n"},
        {"caps 17 --set MarginSide=0", "90\n"},
    };
    // Each case must match the whole output exactly, line breaks included.
    for (const Case& c : cases) {
        r = Run(c.args);
        EXPECT_EQ(r.code, 0) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
    r = Run("caps 3 --length 1200");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("27\n50 1200\n50 1200\n")) << r.out;
    r = Run("caps 2");
    EXPECT_TRUE(r.out.starts_with("27\n257\n258\n")) << r.out;
}

TEST_F(K7DriverUiTest, JobAttributes) {
    // The value is stored first, and the expected answers below are the ones for a printer holding
    // it.
    ASSERT_EQ(Run("data set 'PrintProcCaps_NT EMF 1.006' '01000000 2B810000 00000000 0F270000'").code, 0);
    Result r = Run("jobattr 1 --copies 3");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "job_pages_per_sheet 1\ndriver_pages_per_sheet 1\nborder_flags 1\njob_page_order 0\n"
              "driver_page_order 0\njob_copies 3\ndriver_copies 10\nresult 1\n");
    r = Run("jobattr 4");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.out.ends_with("colour_optimisation 0\nprint_quality 300\ny_resolution 300\nduplex_flags 2\n"
                                "pages_per_sheet_direction 1\nbooklet_flags 0\nhorizontal_scaling 100\n"
                                "vertical_scaling 100\nresult 1\n"))
        << r.out;
    // An index of 5 is a usage error and exits with code 2.
    EXPECT_EQ(Run("jobattr 5").code, 2);
}

TEST_F(K7DriverUiTest, EventsAndConversions) {
    Result r = Run("event 9");
    // An unknown event exits with code 1, yet still prints "result 0" to standard output; the
    // error number goes to standard error.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "result 0\n");
    EXPECT_NE(r.err.find("error 87"), std::string::npos) << r.err;

    r = Run("event 3 --printer Marker");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "result 1\n");
    r = Run("data get 'Private DevMode' --printer Marker");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.size(), 156u * 3);  // 156 bytes as "XX " and a newline after the last

    r = Run("convert 1 --copies 4 --media 270");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("size 344\ndmDeviceName K-7Duo\n")) << r.out;
    EXPECT_NE(r.out.find("\ndmCopies 4\n"), std::string::npos);
    EXPECT_NE(r.out.find("\ndmFormName Label 12mm\n"), std::string::npos);
    EXPECT_NE(r.out.find("\nSignature 0x28116119\n"), std::string::npos);
    EXPECT_EQ(r.out.find("ReadyPaper"), std::string::npos);  // the extended part stays inside
    r = Run("convert 4 --hex");
    ASSERT_EQ(r.code, 0) << r.err;
    // Expects "size 344\n", which is 9 characters, then the 344 bytes as two hex digits each with
    // no separators, then a newline.
    EXPECT_EQ(r.out.size(), 9 + 2 * 344 + 1);
    r = Run("convert 2");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("error 87"), std::string::npos) << r.err;
    // `caps` without an index is a usage error.
    EXPECT_EQ(Run("caps").code, 2);
}

// The printer's stored settings are read back only against a default device mode of the
// printer, which the queue's set-up stores as the spooler would.
TEST_F(K7DriverUiTest, StoredSettingsNeedThePrintersDefaultDeviceMode) {
    ASSERT_EQ(Run("event 3").code, 0);
    Result r = Run("data get 'Private DevMode'");
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_TRUE(r.out.ends_with("00 00 00 00 00 00 00 00\n")) << r.out;  // ReadyPaper1 and 2
    // Drops the last 24 characters, which are 8 bytes as "XX " with a final newline. It puts back
    // 8 bytes whose first is 05, with no newline, because `data set` takes the bytes as hex text.
    const std::string changed = r.out.substr(0, r.out.size() - 24) + "05 00 00 00 00 00 00 00";
    ASSERT_EQ(Run("data set 'Private DevMode' '" + changed + "'").code, 0);
    // Storing the value alone does not change the devmode answer: ReadyPaper1 still reads 0.
    EXPECT_NE(Run("devmode").out.find("\nReadyPaper1 0\n"), std::string::npos);

    // `convert 4 --store` writes a 344-byte devmode file into the printer's folder. After that,
    // the stored 05 shows up as ReadyPaper1 5.
    r = Run("convert 4 --store");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadFile(temp_ / "printers" / "K-7Duo" / "devmode").size(), 344u);
    EXPECT_NE(Run("devmode").out.find("\nReadyPaper1 5\n"), std::string::npos);
}

}  // namespace
}  // namespace k7::test
