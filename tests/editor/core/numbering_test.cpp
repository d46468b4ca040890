// Numbering dialog rules (modes, normal form, steps, padding, OK checks) and page runs.
#include "editor/core/numbering_generator.h"
#include "editor/core/numbering_model.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

using namespace k7::editor;
using k7::platform::CodePage;
using M = NumberingMode;
using P = NumberingPadding;

namespace {

// Tests the Numbering dialog's model and the code that turns its choice into pages. NumberingModel
// is built with a digit count and a code page; SetMode resets both edits and the ranges, and
// SetStart, SetEnd and StepEnd bring their text to a normal form within the range. Padding is
// offered only while START and END differ in length, and Check gives the message that blocks OK.
// NumberingRun walks from START to END in either direction and formats each counter.
// NumberingDigits says how many digits fit at a page's line, and NumberPages copies a page once
// per counter, inserting the counter at a caret byte offset.
const CodePage& Latin() {
    // A function-local static builds the code page once, on first use, and every test shares it.
    static CodePage cp(1252);
    return cp;
}

std::vector<std::string> Lines(const std::vector<CPageObj>& pages, int line) {
    std::vector<std::string> out;
    for (const CPageObj& p : pages) out.push_back(p.Line(line));
    return out;
}

}  // namespace

TEST(NumberingModel, ModeResetsEditsRangesAndPadding) {
    // Each case first sets Decimal with END 55 and then switches mode, checking that the switch
    // clears what the old mode left. Both edits return to the reset text, and padding goes back to
    // None for numbers or Unselected for letters and no mode. Letters span 0 to 25 and take one
    // character whatever the digit count, while two hex digits reach 255.
    struct Case {
        int digits;
        M mode;
        const char* reset;
        int max, limit;
        P padding;
    } cases[] = {
        {2, M::Decimal, "0", 99, 2, P::None},       {1, M::Decimal, "0", 9, 1, P::None},
        {2, M::Hexadecimal, "0", 255, 2, P::None},  {1, M::Hexadecimal, "0", 15, 1, P::None},
        {2, M::UpperLetters, "A", 25, 1, P::Unselected}, {2, M::LowerLetters, "a", 25, 1, P::Unselected},
        {2, M::None, "", 0, 0, P::Unselected},
    };
    for (const Case& c : cases) {
        NumberingModel m(c.digits, Latin());
        m.SetMode(M::Decimal);
        m.SetEnd("55");
        m.SetMode(c.mode);
        EXPECT_EQ(m.Start(), c.reset);
        EXPECT_EQ(m.End(), c.reset);
        EXPECT_EQ(m.RangeMax(), c.max);
        EXPECT_EQ(m.EditLimit(), c.limit);
        EXPECT_EQ(m.Padding(), c.padding);
        // START equals END after a reset, so their lengths match and padding is never enabled
        // right after a mode change.
        EXPECT_FALSE(m.PaddingEnabled());
        EXPECT_EQ(m.EditsEnabled(), c.mode != M::None);
    }
}

TEST(NumberingModel, EditsTakeTheirNormalForm) {
    // In these cases leading zeros are dropped ("07" to 7), hex is upper-cased ("ff" to FF) and
    // text beyond the edit limit is cut ("123" to 12). Unparsable or negative input becomes 0.
    // Letters take the mode's case; characters sorting before A become A and those after Z become
    // Z. select_all is set exactly when the input was empty or the edit takes one character.
    struct Case {
        int digits;
        M mode;
        const char* typed;
        const char* shown;
        bool select_all;
    } cases[] = {
        {2, M::Decimal, "07", "7", false},    {2, M::Decimal, "", "0", true},
        {2, M::Decimal, "123", "12", false},  {1, M::Decimal, "5", "5", true},
        {2, M::Decimal, "x9", "0", false},    {2, M::Decimal, "-3", "0", false},
        {2, M::Hexadecimal, "ff", "FF", false}, {1, M::Hexadecimal, "1F", "1", true},
        {2, M::Hexadecimal, "0a", "A", false}, {2, M::Hexadecimal, "G", "0", false},
        {2, M::UpperLetters, "q", "Q", true}, {2, M::UpperLetters, "5", "A", true},
        {2, M::UpperLetters, "[", "Z", true}, {2, M::UpperLetters, "", "A", true},
        {2, M::LowerLetters, "Q", "q", true}, {2, M::LowerLetters, "{", "z", true},
        {2, M::LowerLetters, "\xE9", "z", true},
    };
    for (const Case& c : cases) {
        NumberingModel m(c.digits, Latin());
        m.SetMode(c.mode);
        // SetStart returns the text the edit should show plus the selection flag, and Start() must
        // already hold that same text.
        NumberingModel::EditText t = m.SetStart(c.typed);
        EXPECT_EQ(t.text, c.shown) << c.typed;
        EXPECT_EQ(m.Start(), c.shown) << c.typed;
        EXPECT_EQ(t.select_all, c.select_all) << c.typed;
    }
}

TEST(NumberingModel, UpDownStepsStopAtTheRange) {
    // Steps clamp at the range ends instead of wrapping: 98 plus 5 stops at 99, hex F plus 1 gives
    // 10, Z plus 1 stays Z and b minus 5 stops at a.
    struct Case {
        int digits;
        M mode;
        const char* from;
        int steps;
        const char* to;
    } cases[] = {
        {2, M::Decimal, "98", 5, "99"},       {2, M::Decimal, "1", -4, "0"},    {1, M::Decimal, "8", 3, "9"},
        {2, M::Hexadecimal, "F", 1, "10"},    {2, M::Hexadecimal, "FE", 9, "FF"}, {1, M::Hexadecimal, "E", 9, "F"},
        {2, M::UpperLetters, "Y", 1, "Z"},    {2, M::UpperLetters, "Z", 1, "Z"}, {2, M::LowerLetters, "b", -5, "a"},
    };
    for (const Case& c : cases) {
        NumberingModel m(c.digits, Latin());
        m.SetMode(c.mode);
        m.SetEnd(c.from);
        m.StepEnd(c.steps);
        EXPECT_EQ(m.End(), c.to) << c.from << " " << c.steps;
    }
}

TEST(NumberingModel, PaddingFollowsTheLengthsOfStartAndEnd) {
    NumberingModel m(2, Latin());
    m.SetMode(M::Decimal);
    m.SetStart("5");
    m.SetEnd("7");
    EXPECT_FALSE(m.PaddingEnabled());
    // While START and END have the same length the padding list is disabled and SetPadding is
    // ignored.
    m.SetPadding(P::Zero);
    EXPECT_EQ(m.Padding(), P::None) << "a disabled list keeps None";

    m.SetEnd("12");
    EXPECT_TRUE(m.PaddingEnabled());
    m.SetPadding(P::Space);
    EXPECT_EQ(m.Padding(), P::Space);
    // 12 minus 3 is 9, one character like START 5, so padding is disabled again and the choice
    // falls back to None instead of keeping Space.
    m.StepEnd(-3);  // 9: same length again
    EXPECT_FALSE(m.PaddingEnabled());
    EXPECT_EQ(m.Padding(), P::None);

    // With one digit both edits always hold one character, so padding can never be enabled.
    NumberingModel one(1, Latin());
    one.SetMode(M::Hexadecimal);
    one.SetEnd("F");
    EXPECT_FALSE(one.PaddingEnabled());
}

TEST(NumberingModel, OkChecksInOrder) {
    // Check returns the message to show, or nullopt when OK may close; a descending letter run
    // from Y to B passes.
    NumberingModel none(2, Latin());
    EXPECT_EQ(none.Check(), "Select the numbering Mode.");

    NumberingModel ok(2, Latin());
    ok.SetMode(M::Hexadecimal);
    ok.SetEnd("FF");
    EXPECT_EQ(ok.Check(), std::nullopt);

    NumberingModel letters(2, Latin());
    letters.SetMode(M::UpperLetters);
    letters.SetStart("Y");
    letters.SetEnd("B");
    EXPECT_EQ(letters.Check(), std::nullopt);
}

TEST(NumberingRun, DirectionStepsAndCounterTexts) {
    // Next moves one step toward END in either direction, StepCount is one less than the number of
    // counters, and CounterText pads to the longer of START and END. So 10 down to 8 gives 09 and
    // 08 with Zero or " 9" with Space, and F up to 11 gives " F".
    struct Case {
        M mode;
        const char* start;
        const char* end;
        P padding;
        std::vector<std::string> counters;
    } cases[] = {
        {M::Decimal, "1", "3", P::None, {"1", "2", "3"}},
        {M::Decimal, "10", "8", P::None, {"10", "9", "8"}},
        {M::Decimal, "10", "8", P::Zero, {"10", "09", "08"}},
        {M::Decimal, "10", "8", P::Space, {"10", " 9", " 8"}},
        {M::Hexadecimal, "8", "B", P::None, {"8", "9", "A", "B"}},
        {M::Hexadecimal, "F", "11", P::Space, {" F", "10", "11"}},
        {M::LowerLetters, "c", "a", P::Unselected, {"c", "b", "a"}},
    };
    for (const Case& c : cases) {
        NumberingRun run({c.mode, c.start, c.end, c.padding}, Latin());
        std::vector<std::string> got;
        int v = run.StartValue();
        // i runs to StepCount inclusive, giving StepCount + 1 texts.
        for (int i = 0; i <= run.StepCount(); ++i, v = run.Next(v)) got.push_back(run.CounterText(v));
        EXPECT_EQ(got, c.counters) << c.start << ".." << c.end;
    }
    // Counting A as 0, Y is 24 and B is 1, so the run descends through 24 counters.
    NumberingRun letters({M::UpperLetters, "Y", "B", P::Unselected}, Latin());
    EXPECT_FALSE(letters.Ascending());
    EXPECT_EQ(letters.StepCount() + 1, 24);
}

TEST(NumberingGenerator, FitTestGivesDigits) {
    // A cut of 13 fits three characters in all, so the digits left are 3 minus the line's length:
    // 2 for "A", 1 for "AB", 0 for "ABC".
    CPageObj page;
    page.CutLength = 1;
    page.CutLengthVal = 13;  // 3N + 4: three characters fit
    struct Case {
        const char* line;
        int digits;
    } cases[] = {{"A", 2}, {"AB", 1}, {"ABC", 0}};
    for (const Case& c : cases) {
        page.FirstLine = c.line;
        EXPECT_EQ(NumberingDigits(page, 0, Latin()), c.digits) << c.line;
    }
}

TEST(NumberingGenerator, RunsInsertAtTheCaretAndCopyTheOtherLine) {
    CPageObj page;
    page.LineCount = 1;
    page.FirstLine = "No.";
    page.SecondLine = "AB";
    page.RepeatPrint = 7;

    // The result holds one copy of the page per counter, with the counter inserted at the caret
    // byte offset of the chosen line; the other line and fields such as RepeatPrint are copied
    // unchanged.
    auto first = NumberPages(page, 0, 3, {M::Decimal, "1", "3", P::None}, 4000, Latin());
    EXPECT_EQ(Lines(first, 0), (std::vector<std::string>{"No.1", "No.2", "No.3"}));
    EXPECT_EQ(Lines(first, 1), (std::vector<std::string>{"AB", "AB", "AB"}));
    EXPECT_EQ(first[2].RepeatPrint, 7);

    auto second = NumberPages(page, 1, 1, {M::Decimal, "1", "2", P::None}, 4000, Latin());
    EXPECT_EQ(Lines(second, 1), (std::vector<std::string>{"A1B", "A2B"}));
    EXPECT_EQ(Lines(second, 0), (std::vector<std::string>{"No.", "No."}));

    // Caret 0 puts the counter before the text; 0 to FF gives 256 pages, each zero-padded to END's
    // two characters.
    auto all = NumberPages(page, 0, 0, {M::Hexadecimal, "0", "FF", P::Zero}, 4000, Latin());
    ASSERT_EQ(all.size(), 256u);
    EXPECT_EQ(all[0].FirstLine, "00No.");
    EXPECT_EQ(all[255].FirstLine, "FFNo.");

    // A page cap of 3 keeps only the first three counters of the run.
    auto capped = NumberPages(page, 0, 3, {M::Decimal, "0", "99", P::None}, 3, Latin());
    EXPECT_EQ(Lines(capped, 0), (std::vector<std::string>{"No.0", "No.1", "No.2"}));
}

TEST(NumberingGenerator, CaretCountsBytesOfDoubleByteCharacters) {
    CodePage sjis(932);
    CPageObj page;
    // Caret 2 is a byte offset, so it falls after the first double-byte character rather than
    // after two characters.
    page.FirstLine = "\x82\xA0\x82\xA2";
    auto pages = NumberPages(page, 0, 2, {M::UpperLetters, "A", "B", P::Unselected}, 4000, sjis);
    EXPECT_EQ(Lines(pages, 0), (std::vector<std::string>{"\x82\xA0" "A\x82\xA2", "\x82\xA0" "B\x82\xA2"}));
}
