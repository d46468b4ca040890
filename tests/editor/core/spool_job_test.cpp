// The raw spool job: call order, one byte per call, every failure path and its message.
#include "editor/core/spool_job.h"

#include "tests/editor/core/fake_spooler.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

using namespace k7::editor;
using k7::test::FakeSpooler;
using Calls = std::vector<std::string>;

namespace {

// The full call list for a job opened on the default printer and then closed. Tests that compare
// against it prove that EndPage, EndDoc and Close each happened exactly once, whichever path ended
// the job.
const Calls kFullJob = {"Open K-7Duo", "StartDoc", "StartPage", "EndPage", "EndDoc", "Close"};

}  // namespace

// Four bytes go in over two writes, yet the fake counts four write calls and a largest write of
// one. WriteSpoolBytes therefore hands the spooler a single byte per call and returns the number
// of bytes taken.
TEST(SpoolJob, WritesOneBytePerCallBetweenOpenAndClose) {
    FakeSpooler spooler;
    RecordingMessages messages;
    SpoolJob job = OpenSpoolJob(spooler, messages);
    ASSERT_TRUE(job);
    EXPECT_EQ(WriteSpoolBytes(job, "ABC", 3, messages), 3u);
    EXPECT_EQ(WriteSpoolBytes(job, "D", 1, messages), 1u);
    EXPECT_TRUE(CloseSpoolJob(job, messages));
    // A successful close leaves the handle empty.
    EXPECT_FALSE(job);

    EXPECT_EQ(spooler.state.calls, kFullJob);
    EXPECT_EQ(spooler.state.taken, "ABCD");
    EXPECT_EQ(spooler.state.write_calls, 4u);
    EXPECT_EQ(spooler.state.largest_write, 1u);
    // A job opened without names gets this document name, no output file and the RAW data type.
    EXPECT_EQ(spooler.state.doc_info.document_name, "K-7DuoPC Document");
    EXPECT_FALSE(spooler.state.doc_info.output_file);
    EXPECT_EQ(spooler.state.doc_info.data_type, "RAW");
    EXPECT_TRUE(messages.entries.empty());
}

TEST(SpoolJob, GivenNamesReplaceTheDefaults) {
    FakeSpooler spooler;
    RecordingMessages messages;
    // The third argument names the printer, seen in the "Open Other" entry. The fourth becomes the
    // document name.
    SpoolJob job = OpenSpoolJob(spooler, messages, "Other", "Title");
    ASSERT_TRUE(job);
    EXPECT_EQ(spooler.state.calls.front(), "Open Other");
    EXPECT_EQ(spooler.state.doc_info.document_name, "Title");
}

// Each case makes one step of opening fail, and the expected calls show the cleanup. An open
// failure leaves nothing to undo. A StartDoc failure closes the printer without EndDoc. A
// StartPage failure ends the document and then closes.
TEST(SpoolJob, OpenFailuresUndoWhatWasStartedAndSayWhy) {
    struct Case {
        const char* name;
        void (*fail)(k7::test::FakeSpoolState&);
        Calls calls;
        std::string message;
    } cases[] = {
        {"open", [](k7::test::FakeSpoolState& s) { s.open_fails = true; }, {"Open K-7Duo"}, "Unable to open printer."},
        {"document", [](k7::test::FakeSpoolState& s) { s.start_doc_fails = true; }, {"Open K-7Duo", "StartDoc", "Close"},
         "Unable to start print job."},
        {"page", [](k7::test::FakeSpoolState& s) { s.start_page_fails = true; },
         {"Open K-7Duo", "StartDoc", "StartPage", "EndDoc", "Close"}, "Unable to start print job."},
    };
    for (const Case& c : cases) {
        FakeSpooler spooler;
        // The failure is set on the fake before OpenSpoolJob runs, so it hits during opening.
        c.fail(spooler.state);
        RecordingMessages messages;
        SpoolJob job = OpenSpoolJob(spooler, messages);
        EXPECT_FALSE(job) << c.name;
        EXPECT_EQ(spooler.state.calls, c.calls) << c.name;
        EXPECT_EQ(messages.Texts(), Calls{c.message}) << c.name;
        // The empty handle is inert.
        EXPECT_EQ(WriteSpoolBytes(job, "A", 1, messages), 0u);
        // Closing an empty handle reports success, calls nothing and adds no message, as the two
        // checks below confirm.
        EXPECT_TRUE(CloseSpoolJob(job, messages));
        EXPECT_EQ(spooler.state.calls, c.calls) << c.name;
        EXPECT_EQ(messages.entries.size(), 1u) << c.name;
    }
}

TEST(SpoolJob, AFailedWriteEndsAndClosesTheJobOnce) {
    // k is the index of the byte whose write fails. With 0 the first byte fails and with 4 the
    // last byte of "ABCDE" fails. The bytes before k still reach the spooler.
    for (std::size_t k : {0u, 2u, 4u}) {
        FakeSpooler spooler;
        spooler.state.write_fails_at = k;
        RecordingMessages messages;
        SpoolJob job = OpenSpoolJob(spooler, messages);
        // The return is 0 even when k bytes were already taken, so a failed write reports no bytes
        // at all.
        EXPECT_EQ(WriteSpoolBytes(job, "ABCDE", 5, messages), 0u) << k;
        EXPECT_EQ(spooler.state.taken, std::string("ABCDE").substr(0, k));
        // The failed write has already ended and closed the job, leaving the handle empty.
        EXPECT_FALSE(job);
        // The caller's close and any later write neither touch the spooler nor speak again.
        EXPECT_TRUE(CloseSpoolJob(job, messages));
        EXPECT_EQ(WriteSpoolBytes(job, "F", 1, messages), 0u);
        EXPECT_EQ(spooler.state.calls, kFullJob) << k;
        EXPECT_EQ(messages.Texts(), Calls{"Unable to print."}) << k;
    }
}

// The fake answers zero three times for each byte before taking it. Two bytes times (3 zero
// answers + 1 taking call) gives the 8 write calls checked below, with no message.
TEST(SpoolJob, ZeroByteAnswersRetryTheSameByte) {
    FakeSpooler spooler;
    spooler.state.zero_answers_per_byte = 3;
    RecordingMessages messages;
    SpoolJob job = OpenSpoolJob(spooler, messages);
    EXPECT_EQ(WriteSpoolBytes(job, "AB", 2, messages), 2u);
    EXPECT_EQ(spooler.state.taken, "AB");
    EXPECT_EQ(spooler.state.write_calls, 8u);
    EXPECT_TRUE(CloseSpoolJob(job, messages));
    EXPECT_TRUE(messages.entries.empty());
}

// Only the first byte is ever tried. The writer stops after kMaxZeroByteWrites calls in total,
// then ends the job and reports "Unable to print."
TEST(SpoolJob, ASpoolerThatNeverTakesAByteIsGivenUpAsAFailedWrite) {
    FakeSpooler spooler;
    spooler.state.zero_answers_per_byte = k7::test::FakeSpoolState::kForever;
    RecordingMessages messages;
    SpoolJob job = OpenSpoolJob(spooler, messages);
    EXPECT_EQ(WriteSpoolBytes(job, "AB", 2, messages), 0u);
    EXPECT_EQ(spooler.state.write_calls, static_cast<std::size_t>(kMaxZeroByteWrites));
    EXPECT_FALSE(job);
    EXPECT_TRUE(CloseSpoolJob(job, messages));
    EXPECT_EQ(spooler.state.calls, kFullJob);
    EXPECT_EQ(messages.Texts(), Calls{"Unable to print."});
}

// With a count of zero the null buffer is never read: no write reaches the spooler and the job
// stays open.
TEST(SpoolJob, ACountOfZeroReturnsAtOnce) {
    FakeSpooler spooler;
    RecordingMessages messages;
    SpoolJob job = OpenSpoolJob(spooler, messages);
    EXPECT_EQ(WriteSpoolBytes(job, nullptr, 0, messages), 0u);
    EXPECT_EQ(spooler.state.write_calls, 0u);
    EXPECT_TRUE(job);
    EXPECT_TRUE(CloseSpoolJob(job, messages));
    EXPECT_EQ(spooler.state.calls, kFullJob);
    EXPECT_TRUE(messages.entries.empty());
}

// EndPage, EndDoc or both fail. Close still runs every step including Close, returns false and
// speaks once even when both steps fail. The second close finds the handle empty and returns true.
TEST(SpoolJob, CloseFailuresStillCloseThePrinterAndSayItOnce) {
    struct Case {
        bool end_page_fails, end_doc_fails;
    } cases[] = {{true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        FakeSpooler spooler;
        spooler.state.end_page_fails = c.end_page_fails;
        spooler.state.end_doc_fails = c.end_doc_fails;
        RecordingMessages messages;
        SpoolJob job = OpenSpoolJob(spooler, messages);
        EXPECT_FALSE(CloseSpoolJob(job, messages));
        EXPECT_EQ(spooler.state.calls, kFullJob);
        EXPECT_EQ(messages.Texts(), Calls{"An error occurred while the print job was closing."});
        EXPECT_TRUE(CloseSpoolJob(job, messages));
        EXPECT_EQ(messages.entries.size(), 1u);
    }
}

// The directory spooler writes the first job as 000001.prn, holding the bytes unchanged, and
// 000001.info, holding key=value lines for the document name and data type.
TEST(SpoolJob, TheSpoolFolderReceivesTheExactBytes) {
    k7::test::TempDir dir;
    auto spooler = k7::platform::MakeDirSpooler(dir.Path());
    RecordingMessages messages;
    SpoolJob job = OpenSpoolJob(*spooler, messages);
    ASSERT_TRUE(job);
    std::string bytes = k7::test::Hex("1B 44 00 FF 41");
    EXPECT_EQ(WriteSpoolBytes(job, bytes.data(), bytes.size(), messages), bytes.size());
    EXPECT_TRUE(CloseSpoolJob(job, messages));
    EXPECT_TRUE(k7::test::BytesEqual(bytes, k7::test::ReadFile(dir / "000001.prn")));
    std::string info = k7::test::ReadFile(dir / "000001.info");
    EXPECT_NE(info.find("document=K-7DuoPC Document\n"), std::string::npos);
    EXPECT_NE(info.find("datatype=RAW\n"), std::string::npos);
    EXPECT_TRUE(messages.entries.empty());
}

TEST(SpoolJob, TheSpoolFolderOpensOnlyItsOwnPrinter) {
    k7::test::TempDir dir;
    auto spooler = k7::platform::MakeDirSpooler(dir.Path());
    RecordingMessages messages;
    EXPECT_FALSE(OpenSpoolJob(*spooler, messages, "Elsewhere"));
    EXPECT_EQ(messages.Texts(), Calls{"Unable to open printer."});
}
