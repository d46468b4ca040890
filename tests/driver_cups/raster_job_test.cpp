// The raster filter's job with the real graphics driver loaded from the printer's driver
// files: page data per page (medium digits, copies, count), where a rectangle's dots land
// in portrait, landscape and mirror printing, the dithering choices, and failures.
#include "driver/common/page_stream_decoder.h"
#include "driver/cups/raster_job.h"
#include "driver/cups/raster_options.h"
#include "tests/driver_cups/raster_fixture.h"
#include "tests/support/golden.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <tuple>
#include <sstream>

namespace k7::test {
namespace {

// A page as gstoraster sends it for a paper size of the queue's PPD: only the imaging box
// (printable area in points) is rasterized, and the header carries the queue's choices.
RasterTestPage QueuePage(double width_pt, double length_pt, const double box[4], std::uint32_t paper_code,
                         unsigned bits = 1) {
    const auto px = [](double pt) { return static_cast<unsigned>(pt * 300 / 72 + 0.5); };
    RasterTestPage p = WhitePage(px(box[2] - box[0]), px(box[3] - box[1]), bits);
    cups_page_header2_t& h = p.header;
    h.cupsPageSize[0] = static_cast<float>(width_pt);
    h.cupsPageSize[1] = static_cast<float>(length_pt);
    for (int i = 0; i < 4; ++i) h.cupsImagingBBox[i] = static_cast<float>(box[i]);
    h.cupsInteger[cups::kPaperSizeCode] = paper_code;
    return p;
}

// "Label 9mm" 30 mm: page 25.51 x 85.04 points, printable 2.83 5.67 22.68 79.37; its raster
// starts 12 dots from the page's left edge and 24 from its top.
constexpr double kLabelBox[4] = {2.83, 5.67, 22.68, 79.37};
RasterTestPage LabelPage(unsigned bits = 1) { return QueuePage(25.51, 85.04, kLabelBox, 269, bits); }

struct Bounds {
    std::size_t first_line = SIZE_MAX, last_line = 0, first_dot = SIZE_MAX, last_dot = 0, dots = 0;
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

// Where the head prints a page's dots: output lines (lead-in included) and head dots.
Bounds BoundsOf(const drv::StreamPage& page) {
    Bounds b;
    for (std::size_t line = 0; line < page.line_count; ++line) {
        for (std::size_t dot = 0; dot < 128; ++dot) {
            if (!((page.lines[line * 16 + dot / 8] >> (dot % 8)) & 1)) continue;
            b.first_line = std::min(b.first_line, line);
            b.last_line = std::max(b.last_line, line);
            b.first_dot = std::min(b.first_dot, dot);
            b.last_dot = std::max(b.last_dot, dot);
            ++b.dots;
        }
    }
    return b;
}

class RasterJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(temp_ / "driver" / "3");
        std::filesystem::create_symlink(K7_DRIVER_LIBRARY, temp_ / "driver" / "3" / "K-7.so");
        setenv("K7_DRIVER_DIR", (temp_ / "driver").c_str(), 1);
        setenv("K7_PRINTER_DATA", (temp_ / "printers").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("K7_DRIVER_DIR");
        unsetenv("K7_PRINTER_DATA");
    }

    // Runs the job on a raster stream; the page data is in Output(), the messages in Log().
    int Run(const std::string& raster, const std::string& options = "", const std::string& copies = "1") {
        cups::FilterJob job;
        job.job_id = 7;
        job.title = "labels";
        std::string problem;
        auto request = cups::ParseJobRequest(options, copies, cups::kDefaultMaxCopies, &problem);
        EXPECT_TRUE(request) << problem;
        job.request = request.value_or(cups::JobRequest{});
        MemorySource input(raster);
        const auto path = temp_ / "out.prn";
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ddi::FdSpoolOutput output(fd);
        log_.str("");
        cups::FilterLog log(log_);
        int status = cups::RunRasterJob(job, input, output, log, &canceled_);
        ::close(fd);
        output_ = ReadFile(path);
        decoded_ = drv::DecodePageStream(std::span(reinterpret_cast<const std::uint8_t*>(output_.data()), output_.size()));
        return status;
    }
    std::string Log() const { return log_.str(); }
    const drv::DecodedStream& Pages() const { return decoded_; }

    TempDir temp_;
    volatile std::sig_atomic_t canceled_ = 0;
    std::ostringstream log_;
    std::string output_;
    drv::DecodedStream decoded_;
};

TEST_F(RasterJobTest, PrintsEachPageWithItsMediumLengthAndCopies) {
    RasterTestPage label = LabelPage();
    Paint(label, 9, 80, 51, 164);  // raster columns 9-50, rows 80-163
    // A custom size of 5 x 45 mm (whole points, as the scheduler passes it) on the medium
    // "Tube 4.0mm" chosen for it.
    const double tube_box[4] = {0, 5.67, 14.17, 121.89};
    RasterTestPage tube = QueuePage(14.17, 127.56, tube_box, 0);
    tube.header.cupsInteger[cups::kMediumCode] = 259;
    Paint(tube, 20, 0, 21, 1);
    ASSERT_EQ(Run(WriteRaster(CUPS_RASTER_WRITE_COMPRESSED, {label, tube}), "orientation-requested=3", "3"), 0)
        << Log();
    ASSERT_EQ(Pages().pages.size(), 2u) << Pages().problem;
    EXPECT_EQ(Pages().problem, "");

    // "Label 9mm" portrait: printable 82 x 307 dots from (11, 23); the head centres the
    // 82 dots from dot 64 - 41 = 23 and leads in with 24 blank lines.
    const drv::StreamPage& first = Pages().pages[0];
    EXPECT_EQ(std::string({first.kind, first.size}), "21");
    EXPECT_EQ(first.copies, 3);
    EXPECT_EQ(first.count, (307u + 48) * 16);
    Bounds b = BoundsOf(first);
    // Raster (c, r) is page (c + 12, r + 24), printable (c + 1, r + 1).
    EXPECT_EQ(b.first_line, 24u + 81);
    EXPECT_EQ(b.last_line, 24u + 164);
    EXPECT_EQ(b.first_dot, 23u + 10);
    EXPECT_EQ(b.last_dot, 23u + 51);
    EXPECT_EQ(b.dots, 42u * 84);

    // "Tube 4.0mm" 45 mm: printable 35 x 484 dots from (11, 23), centred from dot 46. The
    // raster's row 0 lies at page row 24 (5.67 points), column 0 at the page's left edge.
    const drv::StreamPage& second = Pages().pages[1];
    EXPECT_EQ(std::string({second.kind, second.size}), "02");
    EXPECT_EQ(second.count, (484u + 48) * 16);
    b = BoundsOf(second);
    EXPECT_EQ(b.first_line, 24u + 1);
    EXPECT_EQ(b.first_dot, 46u + 20 - 11);
    EXPECT_EQ(b.dots, 1u);

    EXPECT_NE(Log().find("INFO: Printing on Label 9mm, pieces of 30 mm\n"), std::string::npos) << Log();
    EXPECT_NE(Log().find("INFO: Printing on Tube 4.0mm, pieces of 45 mm\n"), std::string::npos) << Log();
    EXPECT_NE(Log().find("PAGE: 2 3\n"), std::string::npos) << Log();
}

// k7duo decode shows each page of the filter's output and writes it as a picture; a cut
// stream ends with where the pages stop.
TEST_F(RasterJobTest, KDuoDecodeShowsThePages) {
    RasterTestPage label = LabelPage();
    Paint(label, 9, 80, 51, 164);
    ASSERT_EQ(Run(WriteRaster(CUPS_RASTER_WRITE, {label, LabelPage()}), "orientation-requested=3", "2"), 0) << Log();
    auto decode = [&](const std::string& args) {
        std::string text;
        FILE* pipe = popen(("'" K7DUO "' decode " + args + " 2>&1").c_str(), "r");
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
        int status = pclose(pipe);
        return std::pair(WEXITSTATUS(status), text);
    };
    const auto job = temp_ / "out.prn";
    std::filesystem::create_directories(temp_ / "pages");
    auto [status, text] = decode("'" + job.string() + "' --pbm '" + (temp_ / "pages").string() + "'");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(text,
              "00000000 ESC B  page 1: kind 2 size 1 copies 02 count 05680 (355 lines), dots in lines 105-188 at "
              "head dots 33-74\n"
              "0000163B ESC B  page 2: kind 2 size 1 copies 02 count 05680 (355 lines), blank\n"
              "00002C76 end of data, 2 pages\n");
    const std::string pbm = ReadFile(temp_ / "pages" / "page-0001.pbm");
    EXPECT_EQ(pbm.substr(0, 11), "P4\n128 355\n");
    EXPECT_EQ(pbm.size(), 11u + 355 * 16);
    EXPECT_TRUE(std::filesystem::exists(temp_ / "pages" / "page-0002.pbm"));

    WriteFile(job, output_.substr(0, 6000));
    std::tie(status, text) = decode("'" + job.string() + "'");
    EXPECT_EQ(status, 1);
    EXPECT_NE(text.find("0000163B pages stop here: page at offset 5691 needs 5680 bytes of lines, only 298 follow"),
              std::string::npos)
        << text;
}

TEST_F(RasterJobTest, LandscapeAndMirrorMoveTheDotsAsTheHeadPrintsThem) {
    RasterTestPage label = LabelPage();
    Paint(label, 9, 80, 51, 164);
    struct Case {
        const char* options;
        std::uint32_t mirror_choice;
        std::size_t count, first_line, first_dot, last_dot;
    };
    // Landscape turns the page into the surface and the driver turns it back: the lines are
    // the same, but each rotated line starts with the 6 rows below the printable width (88
    // dots from 23 for 82 rows), and the printable width lies 13 dots from the page's right
    // edge instead of 11 from its left: raster column c prints at dot 28 + c. Mirror
    // printing reverses each line: dot d prints at 127 - d.
    const Case cases[] = {
        {"orientation-requested=3", 1, (307 + 48) * 16, 24 + 81, 23 + 10, 23 + 51},
        {"orientation-requested=3", 2, (307 + 48) * 16, 24 + 81, 127 - (23 + 51), 127 - (23 + 10)},
        {"landscape", 1, (39 + 6) * 128, 24 + 81, 28 + 9, 28 + 50},
        {"landscape", 2, (39 + 6) * 128, 24 + 81, 127 - (28 + 50), 127 - (28 + 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.options << ", mirror choice " << c.mirror_choice);
        label.header.cupsInteger[cups::kMirrorChoice] = c.mirror_choice;
        ASSERT_EQ(Run(WriteRaster(CUPS_RASTER_WRITE, {label}), c.options), 0) << Log();
        ASSERT_EQ(Pages().pages.size(), 1u);
        EXPECT_EQ(Pages().pages[0].count, c.count);
        Bounds b = BoundsOf(Pages().pages[0]);
        EXPECT_EQ(b.first_line, c.first_line);
        EXPECT_EQ(b.first_dot, c.first_dot);
        EXPECT_EQ(b.last_dot, c.last_dot);
        EXPECT_EQ(b.dots, 42u * 84);
    }
}

TEST_F(RasterJobTest, MoreThanTenCopiesSendThePageAgain) {
    ASSERT_EQ(Run(WriteRaster(CUPS_RASTER_WRITE, {LabelPage(), LabelPage()}), "", "25"), 0) << Log();
    std::vector<int> copies;
    for (const drv::StreamPage& p : Pages().pages) copies.push_back(p.copies);
    EXPECT_EQ(copies, (std::vector{10, 10, 5, 10, 10, 5}));
    EXPECT_NE(Log().find("PAGE: 1 25\nATTR"), std::string::npos) << Log();
    EXPECT_NE(Log().find("PAGE: 2 25\n"), std::string::npos) << Log();
}

TEST_F(RasterJobTest, DitheringTurnsGrayIntoTheDriversPatterns) {
    // A 32 x 32 area of gray 100 and one of black on an 8-bit page.
    RasterTestPage gray = LabelPage(8);
    Paint(gray, 10, 40, 42, 72, 100);
    Paint(gray, 10, 100, 42, 132, 0);
    std::map<std::uint32_t, std::size_t> dots;
    std::map<std::uint32_t, std::vector<std::uint8_t>> lines;
    for (std::uint32_t choice = 1; choice <= 4; ++choice) {
        gray.header.cupsInteger[cups::kDitheringChoice] = choice;
        ASSERT_EQ(Run(WriteRaster(CUPS_RASTER_WRITE, {gray}), "orientation-requested=3"), 0) << Log();
        ASSERT_EQ(Pages().pages.size(), 1u);
        dots[choice] = BoundsOf(Pages().pages[0]).dots - 32 * 32;  // the black area prints whole
        lines[choice].assign(Pages().pages[0].lines.begin(), Pages().pages[0].lines.end());
    }
    // None prints gray below the middle whole; the patterns print part of it, each its own.
    EXPECT_EQ(dots[1], 32u * 32);
    for (std::uint32_t choice : {2u, 3u, 4u}) {
        EXPECT_GT(dots[choice], 0u) << choice;
        EXPECT_LT(dots[choice], 32u * 32) << choice;
    }
    EXPECT_NE(lines[2], lines[3]);
    EXPECT_NE(lines[2], lines[4]);
    EXPECT_NE(lines[3], lines[4]);
}

// A page the printer cannot cut at its length stops the job before its data is sent; a
// medium code of no medium gives way to the paper size's medium.
TEST_F(RasterJobTest, PagesOfAnUnprintableLengthStopTheJob) {
    EXPECT_EQ(Run(WriteRaster(CUPS_RASTER_WRITE, {QueuePage(25.51, 720, kLabelBox, 269)})), 1);
    EXPECT_EQ(output_, "");
    EXPECT_NE(Log().find("ERROR: page 1: the page is 254 mm long; pieces of 8 to 150 mm can be printed\n"),
              std::string::npos)
        << Log();

    RasterTestPage label = LabelPage();
    label.header.cupsInteger[cups::kMediumCode] = 4242;
    ASSERT_EQ(Run(WriteRaster(CUPS_RASTER_WRITE, {label})), 0) << Log();
    ASSERT_EQ(Pages().pages.size(), 1u);
    EXPECT_EQ(std::string({Pages().pages[0].kind, Pages().pages[0].size}), "21");
    EXPECT_NE(Log().find("WARNING: page 1: the page's medium code 4242 names no medium; the paper size's medium "
                         "(code 269) is used\n"),
              std::string::npos)
        << Log();
}

TEST_F(RasterJobTest, ADamagedStreamEndsTheJobWithAnError) {
    std::string raster = WriteRaster(CUPS_RASTER_WRITE, {LabelPage(), LabelPage()});
    raster.resize(raster.size() - 100);
    EXPECT_EQ(Run(raster), 1);
    EXPECT_EQ(Pages().pages.size(), 1u);  // the whole first page, nothing of the second
    EXPECT_EQ(Pages().problem, "");
    EXPECT_NE(Log().find("ERROR: page 2, row 298: the data ends inside the row\n"), std::string::npos) << Log();

    EXPECT_EQ(Run("garbage, not raster"), 1);
    EXPECT_EQ(output_, "");
    EXPECT_NE(Log().find("ERROR: not a CUPS raster stream"), std::string::npos) << Log();
}

TEST_F(RasterJobTest, RefusesPagesOfAnotherResolution) {
    RasterTestPage page = LabelPage();
    page.header.HWResolution[0] = page.header.HWResolution[1] = 600;
    EXPECT_EQ(Run(WriteRaster(CUPS_RASTER_WRITE, {page})), 1);
    EXPECT_NE(Log().find("ERROR: page 1 has 600 x 600 dpi; the printer prints at 300 dpi\n"), std::string::npos)
        << Log();
}

TEST_F(RasterJobTest, WithoutTheDriverNothingIsPrinted) {
    std::filesystem::remove(temp_ / "driver" / "3" / "K-7.so");
    EXPECT_EQ(Run(WriteRaster(CUPS_RASTER_WRITE, {LabelPage()})), 1);
    EXPECT_EQ(output_, "");
    EXPECT_NE(Log().find("ERROR: cannot load the printer driver: "), std::string::npos) << Log();
}

TEST_F(RasterJobTest, ACanceledJobPrintsNoMore) {
    canceled_ = 1;
    EXPECT_EQ(Run(WriteRaster(CUPS_RASTER_WRITE, {LabelPage()})), 0);
    EXPECT_EQ(output_, "");
    EXPECT_NE(Log().find("INFO: Job canceled\n"), std::string::npos) << Log();
}

// The program as the scheduler runs it.
class RasterFilterProgram : public RasterJobTest {
protected:
    // Starts rastertok7 with the arguments; its standard input is a pipe returned in *input,
    // its page data goes to output (or /dev/null).
    pid_t Start(std::vector<std::string> args, int* input, int* errors, int output = -1) {
        int in[2], err[2];
        EXPECT_EQ(pipe(in), 0);
        EXPECT_EQ(pipe(err), 0);
        pid_t pid = fork();
        if (pid == 0) {
            dup2(in[0], 0);
            dup2(output >= 0 ? output : ::open("/dev/null", O_WRONLY), 1);
            dup2(err[1], 2);
            close(in[1]);
            close(err[0]);
            std::vector<char*> argv{const_cast<char*>("K-7Duo")};
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(RASTERTOK7, argv.data());
            _exit(127);
        }
        close(in[0]);
        close(err[1]);
        *input = in[1];
        *errors = err[0];
        return pid;
    }
    static std::string ReadAll(int fd) {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
        close(fd);
        return text;
    }
};

TEST_F(RasterFilterProgram, StopsWhenTheSchedulerCancelsTheJob) {
    int input = -1, errors = -1;
    pid_t pid = Start({"1", "user", "title", "1", ""}, &input, &errors);
    const std::string page = WriteRaster(CUPS_RASTER_WRITE, {LabelPage()});
    // Half a page, then the scheduler's SIGTERM while the filter waits for the rest.
    ASSERT_EQ(write(input, page.data(), page.size() / 2), static_cast<ssize_t>(page.size() / 2));
    usleep(300000);
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(input);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(ReadAll(errors).find("INFO: Job canceled\n"), std::string::npos);
}

// The scheduler's SIGTERM stops a job that repeats a page thousands of times: the copies
// still waiting are not sent.
TEST_F(RasterFilterProgram, StopsRepeatingCopiesWhenCanceled) {
    int output[2] = {-1, -1};
    ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
    int input = -1, errors = -1;
    pid_t pid = Start({"1", "user", "title", "9999", ""}, &input, &errors, output[1]);
    close(output[1]);
    const std::string page = WriteRaster(CUPS_RASTER_WRITE, {LabelPage()});
    ASSERT_EQ(write(input, page.data(), page.size()), static_cast<ssize_t>(page.size()));
    close(input);
    char byte;
    ASSERT_EQ(read(output[0], &byte, 1), 1);  // the copies are under way; the pipe fills
    usleep(200000);
    kill(pid, SIGTERM);
    const std::string sent = ReadAll(output[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string log = ReadAll(errors);
    EXPECT_NE(log.find("INFO: Job canceled\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("PAGE:"), std::string::npos) << log;
    // 1000 sends of the page were asked for; a pipe holds a few of them.
    EXPECT_LT(sent.size() + 1, 100 * page.size()) << sent.size() << " bytes sent";
}

// Copies the scheduler would never pass (above the queue PPD's limit, or no number) end the
// job before anything is read or sent.
TEST_F(RasterFilterProgram, RefusesCopiesItCannotMake) {
    WriteFile(temp_ / "queue.ppd",
              "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*LanguageVersion: English\n"
              "*LanguageEncoding: ISOLatin1\n*ModelName: \"K-7Duo\"\n*cupsMaxCopies: 20\n");
    struct Case {
        const char* copies;
        bool with_ppd;
        const char* error;
    };
    const Case cases[] = {
        {"2147483647", false, "ERROR: the job asks for \"2147483647\" copies; 1 to 9999 can be printed\n"},
        {"two", false, "ERROR: the job asks for \"two\" copies; 1 to 9999 can be printed\n"},
        {"21", true, "ERROR: the job asks for \"21\" copies; 1 to 20 can be printed\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copies);
        if (c.with_ppd) setenv("PPD", (temp_ / "queue.ppd").c_str(), 1);
        const auto out_path = temp_ / "copies.prn";
        int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int input = -1, errors = -1;
        pid_t pid = Start({"1", "user", "title", c.copies, ""}, &input, &errors, out);
        unsetenv("PPD");
        close(out);
        close(input);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
        const std::string log = ReadAll(errors);
        EXPECT_NE(log.find(c.error), std::string::npos) << log;
        EXPECT_EQ(ReadFile(out_path), "");
    }
}

// When the page data can no longer be written (the backend gone, the disk full), the pages
// after the failed one are not printed and the job ends at once with the reason.
TEST_F(RasterFilterProgram, AFailedWriteEndsTheJobWithTheReason) {
    const std::string page = WriteRaster(CUPS_RASTER_WRITE, {LabelPage()});
    const std::string three_pages = WriteRaster(CUPS_RASTER_WRITE, {LabelPage(), LabelPage(), LabelPage()});
    const std::string page_one = three_pages.substr(0, page.size());
    struct Target {
        const char* what;
        bool backend_reads_first_page;
        const char* reason;
        int pages_printed;
    };
    for (const Target& t : {Target{"backend gone after the first page", true, "Broken pipe", 1},
                            Target{"disk full", false, "No space left on device", 0}}) {
        SCOPED_TRACE(t.what);
        int output[2] = {-1, -1};
        if (t.backend_reads_first_page) {
            ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);  // the filter must not hold the read end
        } else {
            output[1] = ::open("/dev/full", O_WRONLY);
            ASSERT_GE(output[1], 0);
        }
        int input = -1, errors = -1;
        pid_t pid = Start({"1", "user", "title", "1", ""}, &input, &errors, output[1]);
        close(output[1]);
        ASSERT_EQ(write(input, page_one.data(), page_one.size()), static_cast<ssize_t>(page_one.size()));
        if (t.backend_reads_first_page) {
            char byte;
            ASSERT_EQ(read(output[0], &byte, 1), 1);  // the first page is out
            close(output[0]);
        }
        const std::string rest = three_pages.substr(page_one.size());
        ASSERT_EQ(write(input, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
        close(input);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        const std::string log = ReadAll(errors);
        EXPECT_NE(log.find(std::string("ERROR: cannot write the page data: ") + t.reason), std::string::npos) << log;
        // The scheduler counts only the pages that went out.
        for (int n = 1; n <= 3; ++n) {
            const bool logged = log.find("PAGE: " + std::to_string(n) + " 1\n") != std::string::npos;
            EXPECT_EQ(logged, n <= t.pages_printed) << "page " << n << "\n" << log;
        }
    }
}

// The peak memory in KiB of the filter run on a raster file, read as it exits. Its own rusage
// would not do: a child's peak starts from the memory of the process that started it.
long FilterPeakKiB(const std::filesystem::path& raster) {
    pid_t pid = fork();
    if (pid == 0) {
        int null = ::open("/dev/null", O_RDWR);
        for (int fd : {0, 1, 2}) dup2(null, fd);
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execl(RASTERTOK7, "K-7Duo", "1", "user", "title", "1", "", raster.c_str(), nullptr);
        _exit(127);
    }
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);  // stopped at the start of the program
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT);
    long peak = -1;
    for (int signal = 0; ptrace(PTRACE_CONT, pid, nullptr, signal) == 0 && waitpid(pid, &status, 0) == pid &&
                         WIFSTOPPED(status);) {
        signal = 0;
        if (status >> 8 != (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            signal = WSTOPSIG(status);
            continue;
        }
        std::istringstream proc(ReadFile("/proc/" + std::to_string(pid) + "/status"));
        for (std::string line; std::getline(proc, line);)
            if (line.starts_with("VmHWM:")) peak = std::stol(line.substr(6));
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << raster;
    return peak;
}

// The filter holds one page at a time: its peak memory over 1000 pages is that of 10.
TEST_F(RasterFilterProgram, MemoryStaysFlatOverAThousandPages) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's allocator keeps memory of its own; the normal build measures the filter";
#endif
    const auto peak_kib = [&](int pages) {
        const auto path = temp_ / ("pages" + std::to_string(pages) + ".ras");
        WriteFile(path, WriteRaster(CUPS_RASTER_WRITE, std::vector<RasterTestPage>(pages, LabelPage())));
        return FilterPeakKiB(path);
    };
    const long ten = peak_kib(10);
    const long thousand = peak_kib(1000);
    ASSERT_GT(ten, 0);
    EXPECT_LE(thousand, ten + 1024) << "peak KiB: " << ten << " for 10 pages, " << thousand << " for 1000";
}

TEST_F(RasterFilterProgram, RefusesAWrongCommandLine) {
    int input = -1, errors = -1;
    pid_t pid = Start({"1", "user"}, &input, &errors);
    close(input);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(ReadAll(errors).find("Usage: rastertok7 job-id user title copies options [file]"), std::string::npos);
}

}  // namespace
}  // namespace k7::test
