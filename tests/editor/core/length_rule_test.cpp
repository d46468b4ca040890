// The length rule as a table of cases, single-byte and double-byte.
#include "editor/core/length_rule.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

using namespace k7::editor;
using k7::platform::CodePage;

namespace {

// Tests the line-length rule through a table of cases. Each case builds a PageFormat with Fmt,
// measures one line under a code page with MeasureLine, and compares both the total and the limit
// exactly. Further tests check three things: TruncateLineToFit drops whole characters until the
// line fits or is empty, MinimumVertHorLength gives whole-number minimums, and
// AcceptsSingleCharacter tells whether a format has room for even one character. Fmt starts from a
// default PageFormat and sets only the members it is given, through pointers to members, so each
// case names only what differs. If a member is listed twice, the later value wins.
PageFormat Fmt(std::initializer_list<std::pair<std::int32_t PageFormat::*, std::int32_t>> values) {
    PageFormat f;
    for (auto [member, v] : values) f.*member = v;
    return f;
}

}  // namespace

TEST(LengthRule, MeasuresAndLimits) {
    // Code page 1252 counts each byte as one character, while 932 joins the bytes of dbcs2 into
    // two double-byte characters; the two dbcs2 totals, 10 and 16, are 2 x 3 + 4 and 4 x 3 + 4.
    CodePage latin(1252), sjis(932);
    const std::string dbcs2 = "\x82\xA0\x82\xA0";  // two double-byte characters
    // Under the default format each character costs 3 plus a fixed 4 against a limit of 150, so 48
    // letters give 148 and 49 give 151, just over. With CutLength 1 the limit becomes
    // CutLengthVal; at Lettering 2, six letters give 23 and seven give 26. With PrintDirection 2
    // all three cases have limit 6. The empty line under a cut of 8 already measures 10, over its
    // limit before any character.
    struct Case {
        PageFormat format;
        std::string line;
        const CodePage* cp;
        double total, limit;
    } cases[] = {
        {Fmt({}), std::string(48, 'A'), &latin, 148, 150},
        {Fmt({}), std::string(49, 'A'), &latin, 151, 150},
        {Fmt({{&PageFormat::CutLength, 1}, {&PageFormat::CutLengthVal, 25}, {&PageFormat::Lettering, 2}}), "ABCDEF",
         &latin, 23, 25},
        {Fmt({{&PageFormat::CutLength, 1}, {&PageFormat::CutLengthVal, 25}, {&PageFormat::Lettering, 2}}), "ABCDEFG",
         &latin, 26, 25},
        {Fmt({{&PageFormat::PrintDirection, 2}}), "AB", &latin, 6, 6},
        {Fmt({{&PageFormat::PrintDirection, 2}, {&PageFormat::CharacterSpacing, 2}, {&PageFormat::PrintFrame, 3}}),
         "ABC", &latin, 9, 6},
        {Fmt({{&PageFormat::PrintDirection, 2}, {&PageFormat::CharacterSize, 5}}), "A", &latin, 6, 6},
        {Fmt({{&PageFormat::PrintDirection, 1}, {&PageFormat::CharacterSize, 2}}), "A-B", &latin, 7.5 + 4, 150},
        {Fmt({{&PageFormat::CharacterSpacing, 1}, {&PageFormat::PrintFrame, 1}}), "ABCD", &latin, 12 + 1.5 + 3 + 4, 150},
        {Fmt({{&PageFormat::CutLength, 1}, {&PageFormat::CutLengthVal, 8}, {&PageFormat::Lettering, 4},
              {&PageFormat::PrintFrame, 2}}),
         "", &latin, 10, 8},
        {Fmt({}), dbcs2, &sjis, 10, 150},    // two characters in 932
        {Fmt({}), dbcs2, &latin, 16, 150},   // four characters in 1252
        // A rotated symbol as the trail byte of a double-byte character is not a symbol.
        {Fmt({{&PageFormat::PrintDirection, 1}}), "\x81\x5B", &sjis, 3 + 4, 150},
        {Fmt({{&PageFormat::CharacterSize, 9}, {&PageFormat::CharacterSpacing, 7}, {&PageFormat::Lettering, 9}}), "AB",
         &latin, 6 + 2, 150},
    };
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so sums such as 7.5 + 4 must
    // come out exactly; streaming the line names the failing case.
    for (const Case& c : cases) {
        LineMeasure m = MeasureLine(c.format, c.line, *c.cp);
        EXPECT_DOUBLE_EQ(m.total, c.total) << c.line;
        EXPECT_DOUBLE_EQ(m.limit, c.limit) << c.line;
    }
}

TEST(LengthRule, TruncateRemovesWholeCharactersAndStopsWhenEmpty) {
    CodePage sjis(932);
    // With CutLength 1 the limit is CutLengthVal, 13, and 3N + 4 <= 13 gives N = 3.
    CPageObj page(Fmt({{&PageFormat::CutLength, 1}, {&PageFormat::CutLengthVal, 13}}));
    page.FirstLine = "AB\x82\xA0\x82\xA0";  // four characters: 16 mm, the limit 13 allows three
    // The cut drops the trailing double-byte character whole, both bytes at once, so no lone lead
    // byte is left behind.
    TruncateLineToFit(page, 0, sjis);
    EXPECT_EQ(page.FirstLine, "AB\x82\xA0");
    EXPECT_TRUE(LineFits(page, 0, sjis));

    // With a cut of 8 and Lettering 4 even the empty line is over the limit, so truncation removes
    // every character and then stops rather than looping, and LineFits still reports false.
    CPageObj tight(Fmt({{&PageFormat::CutLength, 1}, {&PageFormat::CutLengthVal, 8}, {&PageFormat::Lettering, 4},
                        {&PageFormat::PrintFrame, 1}}));
    tight.SecondLine = "XYZ";
    TruncateLineToFit(tight, 1, sjis);
    EXPECT_EQ(tight.SecondLine, "");
    EXPECT_FALSE(LineFits(tight, 1, sjis));
}

TEST(LengthRule, VertHorMinimumAndSingleCharacterTest) {
    PageFormat f = Fmt({{&PageFormat::PrintDirection, 2}, {&PageFormat::LineCount, 1}, {&PageFormat::PrintFrame, 1}});
    EXPECT_EQ(MinimumVertHorLength(f), 13);
    EXPECT_EQ(MinimumVertHorLength(Fmt({{&PageFormat::PrintDirection, 2}, {&PageFormat::CharacterSize, 1},
                                        {&PageFormat::Lettering, 1}})),
              8);
    CodePage latin(1252);
    // The default limit of 150 holds one character; a cut of 8 with Lettering 4 has no room for
    // one.
    EXPECT_TRUE(AcceptsSingleCharacter(PageFormat{}, latin));
    EXPECT_FALSE(AcceptsSingleCharacter(Fmt({{&PageFormat::CutLength, 1}, {&PageFormat::CutLengthVal, 8},
                                             {&PageFormat::Lettering, 4}}),
                                        latin));
}
