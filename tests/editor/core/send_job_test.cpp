// Send, Start Print and Save Data: the exact streams, the checks before any job, spooling.
#include "editor/core/send_job.h"

#include "platform/codepage.h"
#include "tests/editor/core/fake_spooler.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <functional>

using namespace k7::editor;
using k7::test::BytesEqual;
using k7::test::FakeSpooler;
using k7::test::Hex;
using Doc = std::vector<std::unique_ptr<CPageObj>>;
using Texts = std::vector<std::string>;

namespace {

// Both code pages are shared by every test. The lead-byte and store-name cases depend on 932
// pairing bytes and 1252 not pairing them.
const k7::platform::CodePage kLatin(1252);
const k7::platform::CodePage kSjis(932);

// Unlike the geometry helper, this one constructs the page from PageFormat{}, so every format
// field starts from that value's defaults.
CPageObj Page(std::string first, std::string second = "", int line_count = 0) {
    CPageObj page{PageFormat{}};
    page.FirstLine = std::move(first);
    page.SecondLine = std::move(second);
    page.LineCount = line_count;
    return page;
}

// Moves each page into its own unique_ptr, because the send functions take the document as a
// vector of owned pages.
Doc Pages(std::vector<CPageObj> pages) {
    Doc doc;
    for (CPageObj& page : pages) doc.push_back(std::make_unique<CPageObj>(std::move(page)));
    return doc;
}

// The records before a default-format page's text, with its line count.
std::string Header(int line_count = 0) {
    // The header bytes are fixed apart from one: '1' + line_count gives '1' for one printed line
    // and '2' for two.
    return Hex("1B 46 30 1B 4B 30 1B 47 31 1B 53 33 1B 47") + static_cast<char>('1' + line_count) +
           Hex("1B 50 30 1B 59 1B 52 30 30 31");
}
// Closes each page's records. A sent page is always Header + text + kEnd, and pages follow one
// another directly.
const std::string kEnd = Hex("1B 45");

// Default choices put "1B 44" once before the first page; Add mode leaves it out. Comparing
// WorkedExamples with LinesBlankPagesAndAddMode shows this.
SendChoices AddMode() {
    SendChoices choices;
    choices.mode = TransferMode::Add;
    return choices;
}

// The spooler calls in the order a job that opened must make them. Even a failed write must reach
// Close, each call once.
const Texts kFullJob = {"Open K-7Duo", "StartDoc", "StartPage", "EndPage", "EndDoc", "Close"};

}  // namespace

TEST(SendStream, WorkedExamples) {
    struct Case {
        const char* what;
        std::function<void(CPageObj&)> format;
        std::string expected;
    } cases[] = {
        {"automatic", [](CPageObj&) {},
         Hex("1B 44 1B 46 30 1B 4B 30 1B 47 31 1B 53 33 1B 47 31 1B 50 30 1B 59 1B 52 30 30 31 41 42 43 1B 45")},
        {"25 mm, left 3 mm",
         [](CPageObj& p) { p.CutLength = 1, p.CutLengthVal = 25, p.Lettering = 2; },
         Hex("1B 44 1B 46 30 1B 4B 30 1B 47 31 1B 53 33 1B 47 31 1B 50 30 1B 4C 30 32 35 30 30 33 1B 52 30 30 31 "
             "41 42 43 1B 45")},
        {"25 mm, centred",
         [](CPageObj& p) { p.CutLength = 1, p.CutLengthVal = 25; },
         Hex("1B 44 1B 46 30 1B 4B 30 1B 47 31 1B 53 33 1B 47 31 1B 50 30 1B 4E 30 32 35 30 30 1B 52 30 30 31 "
             "41 42 43 1B 45")},
        {"every value at its top",
         [](CPageObj& p) {
             // Every field sits at the highest value PagesThatCannotBeSent accepts. One step more
             // (direction 3, frame 6, spacing 3, lettering 5, length 151, repeat 101) is refused.
             p.PrintDirection = 2, p.PrintFrame = 5, p.CharacterSize = 5, p.CharacterSpacing = 2;
             p.CutLength = 1, p.CutLengthVal = 150, p.Lettering = 4, p.RepeatPrint = 100;
         },
         Hex("1B 44 1B 46 32 1B 4B 35 1B 47 31 1B 53 35 1B 47 31 1B 50 32 1B 4C 31 35 30 30 30 35 1B 52 31 30 30 "
             "41 42 43 1B 45")},
    };
    for (const Case& c : cases) {
        CPageObj page = Page("ABC");
        c.format(page);
        // ComposeSend returns no value for a page that cannot be sent, so the stream's presence is
        // asserted before its bytes are compared.
        std::optional<std::string> stream = ComposeSend(Pages({page}), SendChoices{});
        ASSERT_TRUE(stream) << c.what;
        EXPECT_TRUE(BytesEqual(c.expected, *stream)) << c.what;
    }
}

TEST(SendStream, LinesBlankPagesAndAddMode) {
    struct Case {
        const char* what;
        CPageObj page;
        std::string expected;  // in "Add" mode the stream starts with the page's direction record
    } cases[] = {
        {"one line", Page("X"), Header() + "X" + kEnd},
        {"two lines, second empty", Page("X", "", 1), Header(1) + "X" + Hex("1B 43 20") + kEnd},
        {"two lines, first empty", Page("", "Y", 1), Header(1) + " " + Hex("1B 43") + "Y" + kEnd},
        {"one line, text only in the second", Page("", "Y", 0), ""},
        {"blank", Page("", "", 1), ""},
    };
    // In Add mode a blank page, or one whose only text is in the unused second line, yields an
    // empty stream, not a missing one.
    for (const Case& c : cases) {
        std::optional<std::string> stream = ComposeSend(Pages({c.page}), AddMode());
        ASSERT_TRUE(stream) << c.what;
        EXPECT_TRUE(BytesEqual(c.expected, *stream)) << c.what;
    }
    // The blank middle page adds no bytes, so the two pages' records sit back to back.
    std::optional<std::string> stream = ComposeSend(Pages({Page("A"), Page(""), Page("B")}), AddMode());
    ASSERT_TRUE(stream);
    EXPECT_TRUE(BytesEqual(Header() + "A" + kEnd + Header() + "B" + kEnd, *stream));
}

// The store record and then the print record follow the last page's kEnd, after all page data. The
// name "AB" is padded with 14 spaces to 16 bytes.
TEST(SendStream, StoreAndPrintFollowTheLastPage) {
    SendChoices choices;
    choices.store = true;
    choices.store_choice = {1, "AB"};
    choices.print = true;
    // A print choice is {medium, size, sets}, in the order the dialog checks use. Size −1 is
    // accepted here with medium 5.
    choices.print_choice = {5, -1, 3};
    std::optional<std::string> stream = ComposeSend(Pages({Page("A"), Page("B")}), choices);
    ASSERT_TRUE(stream);
    EXPECT_TRUE(BytesEqual(Hex("1B 44") + Header() + "A" + kEnd + Header() + "B" + kEnd + Hex("1B 4D 31 41 42") +
                               std::string(14, ' ') + Hex("1B 49 35 30 30 33"),
                           *stream));
}

// The empty document and the document of blank pages both stop at the same message before any
// spooler call. With LineCount 0, text only in the second line does not count.
TEST(SendCheck, NoCharacterDataOpensNoJob) {
    std::vector<Doc> docs;
    docs.push_back(Pages({}));
    docs.push_back(Pages({Page(""), Page("", "text only in the unused second line")}));
    for (const Doc& doc : docs) {
        FakeSpooler spooler;
        RecordingMessages messages;
        EXPECT_FALSE(RunSendJob(spooler, doc, SendChoices{}, kLatin, messages));
        EXPECT_EQ(messages.Texts(), Texts{"No character data."});
        EXPECT_TRUE(spooler.state.calls.empty());
    }
}

TEST(SendCheck, PagesThatCannotBeSent) {
    struct Case {
        const char* what;
        std::function<void(CPageObj&)> change;
        bool sendable;
    } cases[] = {
        {"direction 3", [](CPageObj& p) { p.PrintDirection = 3; }, false},
        {"frame 6", [](CPageObj& p) { p.PrintFrame = 6; }, false},
        {"size -1", [](CPageObj& p) { p.CharacterSize = -1; }, false},
        {"spacing 3", [](CPageObj& p) { p.CharacterSpacing = 3; }, false},
        {"cut length 2", [](CPageObj& p) { p.CutLength = 2; }, false},
        {"lettering 5", [](CPageObj& p) { p.Lettering = 5; }, false},
        {"repeat 0", [](CPageObj& p) { p.RepeatPrint = 0; }, false},
        {"repeat 101", [](CPageObj& p) { p.RepeatPrint = 101; }, false},
        {"set length 7", [](CPageObj& p) { p.CutLength = 1, p.CutLengthVal = 7; }, false},
        {"set length 151", [](CPageObj& p) { p.CutLength = 1, p.CutLengthVal = 151; }, false},
        {"ESC in the first line", [](CPageObj& p) { p.FirstLine = "A\x1B" "D"; }, false},
        {"CR in the first line", [](CPageObj& p) { p.FirstLine = "A\r"; }, false},
        {"NUL in the second of two lines", [](CPageObj& p) { p.LineCount = 1, p.SecondLine = std::string(1, '\0'); }, false},
        {"line count 2", [](CPageObj& p) { p.LineCount = 2; }, false},
        // Values that are never sent do not matter.
        {"unused set length 7", [](CPageObj& p) { p.CutLengthVal = 7; }, true},
        {"ESC in the unused second line", [](CPageObj& p) { p.SecondLine = "\x1B"; }, true},
        {"Reserved 9", [](CPageObj& p) { p.Reserved = 9; }, true},
        {"bytes from 0x20 up", [](CPageObj& p) { p.FirstLine = " ~\x7F\x83\x65\xFF"; }, true},
    };
    // PageCanBeSent and ComposeSend must agree on every case, so the composer never builds a
    // stream for a page the check refuses.
    for (const Case& c : cases) {
        CPageObj page = Page("A");
        c.change(page);
        EXPECT_EQ(PageCanBeSent(page, kLatin), c.sendable) << c.what;
        EXPECT_EQ(ComposeSend(Pages({page}), SendChoices{}).has_value(), c.sendable) << c.what;
    }
}

// A line that ends in a lead byte would make the printer take the next record's ESC as its
// trail; a whole double-byte character at the end, or the same byte in a single-byte code
// page, is fine.
TEST(SendCheck, ALineEndingInALoneLeadByteIsRefused) {
    struct Case {
        const char* what;
        std::string first, second;
        int line_count;
        bool sjis_sendable;
    } cases[] = {
        {"lead at the end of the only line", "AB\x82", "", 0, false},
        {"lead at the end of the second line", "AB", "C\x82", 1, false},
        {"lead at the end of the unused second line", "AB", "C\x82", 0, true},
        {"whole character at the end", "A\x82\xA0", "", 0, true},
        {"trail-like byte after a whole character", "\x82\xA0\x82", "", 0, false},
        {"single-byte katakana at the end", "A\xB1", "", 0, true},
    };
    for (const Case& c : cases) {
        CPageObj page = Page(c.first);
        page.SecondLine = c.second;
        page.LineCount = c.line_count;
        EXPECT_EQ(PageCanBeSent(page, kSjis), c.sjis_sendable) << c.what;
        // Code page 1252 has no lead bytes, so every one of these pages can be sent under it.
        EXPECT_TRUE(PageCanBeSent(page, kLatin)) << c.what;
    }
    FakeSpooler spooler;
    RecordingMessages messages;
    // Pages are numbered from 1 in the message, so the bad second page is reported as "Page 2".
    EXPECT_FALSE(RunSendJob(spooler, Pages({Page("A"), Page("AB\x82")}), SendChoices{}, kSjis, messages));
    EXPECT_EQ(messages.Texts(), Texts{"Page 2 holds a value that cannot be sent."});
    EXPECT_TRUE(spooler.state.calls.empty());
}

TEST(SendCheck, TheFirstUnsendablePageIsNamedAndNothingIsSent) {
    CPageObj blank_but_bad = Page("");
    blank_but_bad.PrintDirection = 9;  // blank pages are skipped, so their values are not checked
    CPageObj bad = Page("B");
    bad.RepeatPrint = 0;
    CPageObj control = Page("C\x1B");
    Doc doc = Pages({blank_but_bad, Page("A"), bad, control});
    // Returns the page number counted from 1: the bad page at index 2 is page 3. The blank page at
    // index 0 is skipped despite direction 9. Only the first bad page is reported, so the ESC page
    // is not.
    EXPECT_EQ(FindUnsendablePage(doc, kLatin), 3u);

    FakeSpooler spooler;
    RecordingMessages messages;
    EXPECT_FALSE(RunSendJob(spooler, doc, SendChoices{}, kLatin, messages));
    EXPECT_EQ(messages.Texts(), Texts{"Page 3 holds a value that cannot be sent."});
    EXPECT_TRUE(spooler.state.calls.empty());
}

TEST(SendCheck, DialogChoicesInTheDialogsOrder) {
    struct Case {
        const char* what;
        std::function<void(SendChoices&)> choose;
        Texts messages;
    } cases[] = {
        {"neither box", [](SendChoices&) {}, {}},
        {"store", [](SendChoices& c) { c.store = true, c.store_choice = {2, "NAME"}; }, {}},
        {"store, empty name", [](SendChoices& c) { c.store = true, c.store_choice = {0, ""}; },
         {"Enter a file name of 1 to 8 characters."}},
        {"store, 9 bytes", [](SendChoices& c) { c.store = true, c.store_choice = {0, "ABCDEFGHI"}; },
         {"Enter a file name of 1 to 8 characters."}},
        {"store, no folder", [](SendChoices& c) { c.store = true, c.store_choice = {-1, "A"}; }, {"Select the Folder No."}},
        {"name checked only when ticked", [](SendChoices& c) { c.store_choice = {-1, ""}; }, {}},
        {"print", [](SendChoices& c) { c.print = true, c.print_choice = {0, 5, 10}; }, {}},
        {"print, no medium", [](SendChoices& c) { c.print = true, c.print_choice = {-1, 0, 1}; }, {"Select the Print Media."}},
        {"print, no size", [](SendChoices& c) { c.print = true, c.print_choice = {1, -1, 1}; }, {"Select the Media Size."}},
        {"print, size beyond the list", [](SendChoices& c) { c.print = true, c.print_choice = {2, 3, 1}; },
         {"Select the Media Size."}},
        {"print, strip needs no size", [](SendChoices& c) { c.print = true, c.print_choice = {3, -1, 1}; }, {}},
        {"print, sets 0", [](SendChoices& c) { c.print = true, c.print_choice = {2, 1, 0}; },
         {"Invalid value!(min:1-max:10)"}},
        {"print, sets 11", [](SendChoices& c) { c.print = true, c.print_choice = {2, 1, 11}; },
         {"Invalid value!(min:1-max:10)"}},
        {"store is checked first",
         [](SendChoices& c) { c.store = c.print = true, c.store_choice = {-1, "A"}, c.print_choice = {-1, 0, 1}; },
         {"Select the Folder No."}},
    };
    Doc doc = Pages({Page("A")});
    for (const Case& c : cases) {
        SendChoices choices;
        c.choose(choices);
        RecordingMessages messages;
        // CheckSend returns true exactly when it records no message. It stops at the first refused
        // choice, which gives one message at most.
        EXPECT_EQ(CheckSend(doc, choices, kLatin, messages), c.messages.empty()) << c.what;
        EXPECT_EQ(messages.Texts(), c.messages) << c.what;
    }
    // A choice is refused before the pages are looked at.
    Doc bad = Pages({Page("\x1B")});
    SendChoices choices;
    choices.print = true;
    // The other print fields keep their defaults; only sets is out of range, and that alone is
    // enough to refuse.
    choices.print_choice.sets = 0;
    RecordingMessages messages;
    // The choice check runs first, so the ESC in the page is never reported. Only the sets message
    // appears.
    EXPECT_FALSE(CheckSend(bad, choices, kLatin, messages));
    EXPECT_EQ(messages.Texts(), Texts{"Invalid value!(min:1-max:10)"});
}

TEST(StoreName, OneToEightCharactersInAtMostEightBytes) {
    const std::string te = "\x83\x65";  // one double-byte character in code page 932
    struct Case {
        std::string name;
        const k7::platform::CodePage& cp;
        bool valid;
    } cases[] = {
        {"A", kLatin, true},
        {"ABCDEFGH", kLatin, true},
        {"", kLatin, false},
        {"ABCDEFGHI", kLatin, false},
        {"AB\tC", kLatin, false},
        {te + te + te + te, kSjis, true},
        {te + te + te + te + "A", kSjis, false},  // 5 characters but 9 bytes
        {"A" + te, kSjis, true},
        // In code page 1252 the same bytes are single characters.
        {te + te + te + te, kLatin, true},
    };
    // A name is valid only if it has 1 to 8 characters and at most 8 bytes. Under 932, four
    // double-byte characters pass at 8 bytes, but one more single byte makes 9 bytes and fails.
    // Under 1252 the same 8 bytes are 8 characters and pass.
    for (const Case& c : cases) EXPECT_EQ(StoreNameValid(c.name, c.cp), c.valid) << c.name;
}

TEST(SendJob, SpoolsEveryRecordOfAStoreAndPrintJob) {
    Doc doc = Pages({Page("ABC"), Page("2", "LINES", 1)});
    SendChoices choices;
    choices.store = true;
    choices.store_choice = {0, "F1"};
    choices.print = true;
    // Clear memory; the one-line page; the two-line page; store file "F1" in folder 1 (digit
    // "0", the name padded to 16 bytes); print memory on the default Label, size position 1,
    // one set.
    const std::string expected = Hex("1B 44") + Header() + "ABC" + kEnd + Header(1) + "2" + Hex("1B 43") + "LINES" +
                                 kEnd + Hex("1B 4D 30") + "F1" + std::string(14, ' ') + Hex("1B 49 32 31 30 31");

    // The directory spooler writes each job to its own numbered file. This first job lands in
    // 000001.prn.
    k7::test::TempDir dir;
    auto spooler = k7::platform::MakeDirSpooler(dir.Path());
    RecordingMessages messages;
    EXPECT_TRUE(RunSendJob(*spooler, doc, choices, kLatin, messages));
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_TRUE(BytesEqual(expected, k7::test::ReadFile(dir / "000001.prn")));
    // The spooled file and ComposeSend must hold the same bytes, so the stream the job writes is
    // the one the composer builds.
    EXPECT_EQ(ComposeSend(doc, choices), expected);
}

TEST(SendJob, AFailedWriteStopsTheStreamAndTheJobIsClosedOnce) {
    Doc doc = Pages({Page("ABC"), Page("DEF")});
    SendChoices choices;
    choices.print = true;
    std::string stream = *ComposeSend(doc, choices);
    // At the start, inside a page's text, and inside the closing print-memory record.
    for (std::size_t k : {std::size_t{0}, std::size_t{30}, stream.size() - 1}) {
        FakeSpooler spooler;
        spooler.state.write_fails_at = k;
        RecordingMessages messages;
        EXPECT_FALSE(RunSendJob(spooler, doc, choices, kLatin, messages)) << k;
        EXPECT_EQ(messages.Texts(), Texts{"Unable to print."}) << k;
        // Even after a failed write, every spooler call from Open to Close is made exactly once.
        EXPECT_EQ(spooler.state.calls, kFullJob) << k;
        EXPECT_TRUE(BytesEqual(stream.substr(0, k), spooler.state.taken)) << k;
        // The stream is handed over one byte per write, which is why taken stops exactly at byte
        // k.
        EXPECT_EQ(spooler.state.largest_write, 1u);
    }
}

TEST(SendJob, SpoolFailuresAreFailedSends) {
    struct Case {
        const char* what;
        void (*fail)(k7::test::FakeSpoolState&);
        Texts messages;
    } cases[] = {
        {"open", [](k7::test::FakeSpoolState& s) { s.open_fails = true; }, {"Unable to open printer."}},
        {"close", [](k7::test::FakeSpoolState& s) { s.end_doc_fails = true; },
         {"An error occurred while the print job was closing."}},
    };
    for (const Case& c : cases) {
        FakeSpooler spooler;
        // Each case breaks one spooler step. The job must fail with that step's message and no
        // other.
        c.fail(spooler.state);
        RecordingMessages messages;
        EXPECT_FALSE(RunSendJob(spooler, Pages({Page("A")}), SendChoices{}, kLatin, messages)) << c.what;
        EXPECT_EQ(messages.Texts(), c.messages) << c.what;
    }
}

TEST(DialogJobs, StartPrintAndSaveDataSendTheirOneRecord) {
    k7::test::TempDir dir;
    auto spooler = k7::platform::MakeDirSpooler(dir.Path());
    RecordingMessages messages;
    // Each dialog job opens its own spool job, so Start Print and Save Data fill 000001.prn and
    // 000002.prn in call order.
    EXPECT_TRUE(RunStartPrintJob(*spooler, {5, -1, 3}, messages));
    EXPECT_TRUE(RunSaveDataJob(*spooler, {1, "AB"}, kLatin, messages));
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_TRUE(BytesEqual(Hex("1B 49 35 30 30 33"), k7::test::ReadFile(dir / "000001.prn")));
    EXPECT_TRUE(BytesEqual(Hex("1B 4D 31 41 42") + std::string(14, ' '), k7::test::ReadFile(dir / "000002.prn")));
    // The composers return the same single record the jobs wrote, with no page data and no leading
    // "1B 44".
    EXPECT_EQ(ComposeStartPrint({5, -1, 3}), Hex("1B 49 35 30 30 33"));
    EXPECT_EQ(ComposeSaveData({1, "AB"}), Hex("1B 4D 31 41 42") + std::string(14, ' '));
}

TEST(DialogJobs, RefusedChoicesAndSpoolFailuresKeepTheDialogOpen) {
    {
        FakeSpooler spooler;
        RecordingMessages messages;
        // Both refused choices are reported into one RecordingMessages in call order, and neither
        // reaches the spooler.
        EXPECT_FALSE(RunStartPrintJob(spooler, {0, -1, 1}, messages));
        EXPECT_FALSE(RunSaveDataJob(spooler, {0, "TOOLONGNAME"}, kLatin, messages));
        EXPECT_EQ(messages.Texts(), (Texts{"Select the Media Size.", "Enter a file name of 1 to 8 characters."}));
        EXPECT_TRUE(spooler.state.calls.empty());
    }
    {
        FakeSpooler spooler;
        // Failing at byte 2 of the 6-byte Start Print record still runs the full job sequence and
        // reports only "Unable to print."
        spooler.state.write_fails_at = 2;
        RecordingMessages messages;
        EXPECT_FALSE(RunStartPrintJob(spooler, {2, 1, 1}, messages));
        EXPECT_EQ(messages.Texts(), Texts{"Unable to print."});
        EXPECT_EQ(spooler.state.calls, kFullJob);
    }
    {
        FakeSpooler spooler;
        // A failed EndPage is reported with the same closing message as a failed EndDoc.
        spooler.state.end_page_fails = true;
        RecordingMessages messages;
        EXPECT_FALSE(RunSaveDataJob(spooler, {2, "X"}, kLatin, messages));
        EXPECT_EQ(messages.Texts(), Texts{"An error occurred while the print job was closing."});
    }
    // Medium 7 is refused, and so is a name holding ESC. Each composer then returns no value.
    EXPECT_FALSE(ComposeStartPrint({7, 0, 1}));
    EXPECT_FALSE(ComposeSaveData({0, "\x1B"}));
}
