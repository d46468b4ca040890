// Numbering a document page from a script: refusals, the dialog's normal form, the page limit.
#include "editor/core/default_format.h"
#include "editor/core/document.h"
#include "editor/core/number_command.h"
#include "platform/codepage.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

using namespace k7::editor;
using M = NumberingMode;
using P = NumberingPadding;

namespace {

// Page 1: one line "No."; page 2: two lines "A" and "AB".
struct TwoPages {
    // Tests NumberPage, which numbers one page of a document from a NumberRequest and reports
    // through a RecordingMessages. The fixture builds a two-page document: page 1 is a one-line
    // page "No." and page 2 is a two-line page "A"/"AB". On success, the numbered page is replaced
    // by one page per counter and later pages follow unchanged. On a refusal, exactly one message
    // is recorded, nothing changes and made is 0. The tests also cover the one-digit case when two
    // digits would not fit, the 4000-page stop with its warning, and the exact-match parsing of
    // mode and padding names.
    TwoPages() : defaults(k7::platform::Profile(dir / "p.conf")), doc(defaults, cp) {
        auto one = doc.NewPage();
        one->FirstLine = "No.";
        doc.AppendPage(std::move(one));
        auto two = doc.NewPage();
        two->LineCount = 1;
        two->FirstLine = "A";
        two->SecondLine = "AB";
        doc.AppendPage(std::move(two));
    }
    // Collects one line from every page in document order, the shape the case tables compare
    // against.
    std::vector<std::string> Lines(int line) const {
        std::vector<std::string> out;
        for (const auto& p : doc.Pages()) out.push_back(p->Line(line));
        return out;
    }
    // Members are constructed in declaration order: dir exists before the profile path is built
    // from it, and cp exists before doc takes it, as the constructor's initialiser list requires.
    k7::test::TempDir dir;
    k7::platform::CodePage cp{1252};
    DefaultFormat defaults;
    CKestrelProPCDoc doc;
    RecordingMessages messages;
};

class NumberCmd : public ::testing::Test, protected TwoPages {};

}  // namespace

TEST_F(NumberCmd, Runs) {
    // A request gives the page from 1, the line as 1 or 2, the caret as a byte offset into that
    // line, the mode, START, END and the padding. START and END take their normal form: "07"
    // counts from 7 and "0a" from A. Zero pads 8 to 09 only because "10" is longer, and "5" to "6"
    // stays unpadded. Letters ignore padding and follow the mode's case, so "C" to "a" gives c, b,
    // a.
    struct Case {
        NumberRequest request;
        std::vector<std::string> lines;
        int line;
    } cases[] = {
        {{1, 1, 3, M::Decimal, "1", "3", P::None}, {"No.1", "No.2", "No.3", "A"}, 0},
        {{1, 1, 3, M::Decimal, "07", "12", P::None}, {"No.7", "No.8", "No.9", "No.10", "No.11", "No.12", "A"}, 0},
        {{1, 1, 3, M::Hexadecimal, "0a", "c", P::None}, {"No.A", "No.B", "No.C", "A"}, 0},
        {{1, 1, 0, M::Decimal, "10", "8", P::Zero}, {"10No.", "09No.", "08No.", "A"}, 0},
        {{1, 1, 0, M::Decimal, "5", "6", P::Zero}, {"5No.", "6No.", "A"}, 0},  // same lengths: no padding
        {{1, 1, 1, M::Hexadecimal, "f", "11", P::Space}, {"N Fo.", "N10o.", "N11o.", "A"}, 0},
        {{1, 1, 3, M::LowerLetters, "C", "a", P::Zero}, {"No.c", "No.b", "No.a", "A"}, 0},
        {{2, 2, 1, M::UpperLetters, "y", "z", P::None}, {"", "AYB", "AZB"}, 1},
    };
    // Each case starts from a fresh document because NumberPage changes the one it is given. Since
    // the replaced page gives way to the run, made is one less than the number of expected lines.
    for (const Case& c : cases) {
        TwoPages fresh;
        EXPECT_EQ(NumberPage(fresh.doc, c.request, fresh.messages).made, c.lines.size() - 1) << c.request.start;
        EXPECT_EQ(fresh.Lines(c.line), c.lines) << c.request.start;
        EXPECT_TRUE(fresh.messages.entries.empty()) << c.request.start;
        EXPECT_TRUE(fresh.doc.IsModified());
    }
}

TEST_F(NumberCmd, SecondLineKeepsTheFirstLine) {
    ASSERT_EQ(NumberPage(doc, {2, 2, 2, M::Decimal, "1", "2", P::None}, messages).made, 2u);
    EXPECT_EQ(Lines(0), (std::vector<std::string>{"No.", "A", "A"}));
    EXPECT_EQ(Lines(1), (std::vector<std::string>{"", "AB1", "AB2"}));
}

TEST_F(NumberCmd, Refusals) {
    // Three characters at 3 plus 4 reach 13 exactly, so a caret after "No." leaves no room for a
    // digit, and that case ends in the length message.
    doc.PageAt(0)->CutLength = 1;
    doc.PageAt(0)->CutLengthVal = 13;  // "No." fills it
    // Page 2's first line "A" has one character, so caret 2 lies past its end. For that line the
    // dialog takes at most two characters for numbers and one for letters, so "4000", "007" and
    // "zz" are refused as too long, not cut.
    struct Case {
        NumberRequest request;
        const char* message;
    } cases[] = {
        {{0, 1, 0, M::Decimal, "1", "2", P::None}, "Page 0 does not exist: the document has 2 pages."},
        {{3, 1, 0, M::Decimal, "1", "2", P::None}, "Page 3 does not exist: the document has 2 pages."},
        {{1, 2, 0, M::Decimal, "1", "2", P::None}, "Only a two-line page has a second line to number."},
        {{2, 3, 0, M::Decimal, "1", "2", P::None}, "Only a two-line page has a second line to number."},
        {{2, 1, 2, M::Decimal, "1", "2", P::None}, "The caret is beyond the end of the line, which has 1 characters."},
        {{1, 1, 3, M::Decimal, "1", "2", P::None}, "Length exceeded.\nInput data exceeds set length."},
        {{2, 1, 0, M::None, "1", "2", P::None}, "Select the numbering Mode."},
        {{2, 1, 0, M::Decimal, "1", "4000", P::None},
         "END \"4000\" is longer than the 2 characters the Numbering dialog takes for this line."},
        {{2, 1, 0, M::Decimal, "007", "9", P::None},
         "START \"007\" is longer than the 2 characters the Numbering dialog takes for this line."},
        {{2, 1, 0, M::LowerLetters, "a", "zz", P::None},
         "END \"zz\" is longer than the 1 characters the Numbering dialog takes for this line."},
    };
    // Messages are cleared per case so each refusal is seen alone; too_long must be set exactly
    // for the START or END length messages, found here by the word "longer".
    for (const Case& c : cases) {
        messages.Clear();
        NumberOutcome outcome = NumberPage(doc, c.request, messages);
        EXPECT_EQ(outcome.made, 0u) << c.message;
        EXPECT_EQ(outcome.too_long, std::string_view(c.message).find("longer") != std::string_view::npos) << c.message;
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
    }
    // No refusal adds a page or marks the document modified.
    EXPECT_EQ(doc.PageCount(), 2u);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(NumberCmd, OneDigitWhenTwoDoNotFit) {
    doc.PageAt(0)->CutLength = 1;
    // 16 = 3 x 4 + 4 holds four characters; "No." uses three, leaving one digit.
    doc.PageAt(0)->CutLengthVal = 16;  // 3N + 4: four characters
    // The dialog's edit takes one digit here: two are refused, not cut to the last one typed.
    NumberOutcome refused = NumberPage(doc, {1, 1, 3, M::Decimal, "12", "0", P::None}, messages);
    EXPECT_TRUE(refused.too_long);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{
                                    "START \"12\" is longer than the 1 characters the Numbering dialog takes for this line."});
    // START 2 above END 0 makes a descending run of three pages, the last being No.0 at index 2.
    ASSERT_EQ(NumberPage(doc, {1, 1, 3, M::Decimal, "2", "0", P::None}, messages).made, 3u);
    EXPECT_EQ(doc.PageAt(0)->FirstLine, "No.2");
    EXPECT_EQ(doc.PageAt(2)->FirstLine, "No.0");
}

TEST_F(NumberCmd, StopsAtFourThousandPages) {
    while (doc.PageCount() < 3995) doc.AppendPage(doc.NewPage());
    EXPECT_EQ(NumberPage(doc, {1, 1, 3, M::Hexadecimal, "0", "FF", P::Zero}, messages).made, 6u);
    EXPECT_EQ(doc.PageCount(), 4000u);
    EXPECT_EQ(doc.PageAt(5)->FirstLine, "No.05");
    // Reaching the limit is reported once, as a warning, and the pages already made are kept.
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_TRUE(messages.entries[0].warning);
    EXPECT_EQ(messages.entries[0].text, "A document holds at most 4000 pages: numbering stopped after 6 pages.");
}

TEST(NumberCmdNames, ModesAndPaddings) {
    // Names match exactly: "Hex" with a capital is no mode and an empty name is no padding.
    EXPECT_EQ(NumberingModeNamed("hex"), M::Hexadecimal);
    EXPECT_EQ(NumberingModeNamed("lower"), M::LowerLetters);
    EXPECT_EQ(NumberingModeNamed("Hex"), std::nullopt);
    EXPECT_EQ(NumberingPaddingNamed("space"), P::Space);
    EXPECT_EQ(NumberingPaddingNamed(""), std::nullopt);
}
