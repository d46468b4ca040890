// Change Format: mixed starting values, which pages take a new format, the empty-row append.
#include "editor/core/change_format.h"

#include "tests/editor/core/document_fixture.h"

using namespace k7::editor;

namespace {

// Add appends a page and returns it so a test can set more on it; With builds a default format
// with one member, named by a pointer to member, changed.
class ChangeFormat : public k7::test::DocumentTest {
protected:
    CPageObj& Add(const PageFormat& format, std::string first = "A", std::string second = "") {
        auto page = std::make_unique<CPageObj>(format);
        page->FirstLine = std::move(first);
        page->SecondLine = std::move(second);
        return *doc.AppendPage(std::move(page));
    }
    static PageFormat With(std::int32_t PageFormat::*member, std::int32_t value) {
        PageFormat f;
        f.*member = value;
        return f;
    }
};

// SelectionFormat merges the formats of the pages in a row range: a member that differs becomes
// -1, or 0 for RepeatPrint, and a differing CutLength also sets CutLengthVal to -1.
TEST_F(ChangeFormat, SelectionValuesMarkWhatDiffers) {
    const PageFormat base;
    struct Case {
        const char* name;
        PageFormat other;
        PageFormat expected;
    } cases[] = {
        {"same", base, base},
        {"frame", With(&PageFormat::PrintFrame, 2), With(&PageFormat::PrintFrame, -1)},
        {"repeat", With(&PageFormat::RepeatPrint, 5), With(&PageFormat::RepeatPrint, 0)},
        {"set length alone", With(&PageFormat::CutLengthVal, 30), With(&PageFormat::CutLengthVal, -1)},
        {"cut length", With(&PageFormat::CutLength, 1), [] {
             PageFormat f;
             f.CutLength = -1;
             f.CutLengthVal = -1;
             return f;
         }()},
    };
    for (const Case& c : cases) {
        doc.ClearPages();
        Add(base);
        Add(base);
        Add(c.other);
        // Rows 0 to 2 include the third page, the one that may differ.
        EXPECT_EQ(SelectionFormat(doc, {0, 2}), c.expected) << c.name;
        // The order of the range's ends does not matter.
        EXPECT_EQ(SelectionFormat(doc, {2, 0}), SelectionFormat(doc, {0, 2})) << c.name;
        EXPECT_EQ(SelectionFormat(doc, {0, 1}), base) << c.name;
        EXPECT_EQ(SelectionFormat(doc, {0, 9}), c.expected) << c.name;  // rows without a page are passed over
    }
    PageFormat custom = With(&PageFormat::Lettering, 3);
    defaults.Set(custom);
    // Row 3 holds no page, so the result is the defaults set just before.
    EXPECT_EQ(SelectionFormat(doc, {3, 3}), custom);  // the empty row
}

TEST_F(ChangeFormat, ApplyingToSelectedPages) {
    PageFormat two_lines = With(&PageFormat::LineCount, 1);
    Add(two_lines, "AB", "CD").Reserved = 7;
    Add(two_lines, "AB", std::string(40, 'L'));
    Add(PageFormat{}, std::string(40, 'F'));
    Add(PageFormat{}, "untouched");

    // 6 mm Half, two lines: 3N + 4, so 40 characters (124) fit the automatic 150 mm but not the 120 mm set.
    PageFormat big = two_lines;
    big.CharacterSize = 4;
    big.CutLength = 1;
    big.CutLengthVal = 120;
    // Rows 2 down to 0: only page 0 fits and takes the format, which also resets its Reserved to
    // 0, so the count is 1.
    EXPECT_EQ(ApplyFormatToPages(doc, {2, 0}, big), 1u);
    EXPECT_EQ(doc.PageAt(0)->Format(), big);
    EXPECT_EQ(doc.PageAt(0)->SecondLine, "CD");
    EXPECT_EQ(doc.PageAt(0)->Reserved, 0);
    EXPECT_EQ(doc.PageAt(1)->Format(), two_lines);  // SecondLine does not fit
    EXPECT_EQ(doc.PageAt(2)->Format(), PageFormat{});  // FirstLine does not fit
    EXPECT_TRUE(doc.IsModified());

    PageFormat one_line;
    one_line.PrintFrame = 1;
    doc.SetModifiedFlag(false);
    // With LineCount 0, page 1's 40-character second line no longer has to fit, so the page is
    // changed.
    EXPECT_EQ(ApplyFormatToPages(doc, {1, 1}, one_line), 1u);
    EXPECT_EQ(doc.PageAt(1)->SecondLine, "");  // one line: the second is emptied
    EXPECT_EQ(doc.PageAt(1)->FirstLine, "AB");
    EXPECT_EQ(doc.PageAt(3)->Format(), PageFormat{});

    doc.SetModifiedFlag(false);
    // Page 2's first line still does not fit, so nothing changes and the modified flag stays
    // clear.
    EXPECT_EQ(ApplyFormatToPages(doc, {2, 2}, big), 0u);
    EXPECT_FALSE(doc.IsModified());
}

// Direction 2 needs the last printed line empty: the first with one line, the second with two; a
// page already in direction 2 takes it as it stands.
TEST_F(ChangeFormat, VertHorNeedsTheLastLineEmpty) {
    PageFormat vert_hor = With(&PageFormat::PrintDirection, 2);
    PageFormat vert_hor_two = vert_hor;
    vert_hor_two.LineCount = 1;
    struct Case {
        const char* name;
        std::int32_t direction;
        std::string first, second;
        const PageFormat& format;
        bool can;
    } cases[] = {
        {"one line with text", 0, "A", "", vert_hor, false},
        {"one line, empty", 0, "", "B", vert_hor, true},
        {"already vert/hor", 2, "A", "", vert_hor, true},
        {"two lines, second empty", 0, "A", "", vert_hor_two, true},
        {"two lines, second with text", 0, "A", "B", vert_hor_two, false},
    };
    for (const Case& c : cases) {
        CPageObj page(With(&PageFormat::PrintDirection, c.direction));
        page.FirstLine = c.first;
        page.SecondLine = c.second;
        EXPECT_EQ(CanTakeFormat(page, c.format, cp), c.can) << c.name;
    }
}

TEST_F(ChangeFormat, EmptyRowAppend) {
    PageFormat chosen = With(&PageFormat::CharacterSize, 0);
    // The first page of an empty document takes the chosen format exactly and marks the document
    // modified.
    EXPECT_TRUE(AppendFormattedPage(doc, chosen));  // no page yet
    EXPECT_EQ(*doc.PageAt(0), CPageObj(chosen));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(CanAppendFormattedPage(doc));  // the last page is blank
    EXPECT_FALSE(AppendFormattedPage(doc, chosen));
    doc.PageAt(0)->SecondLine = "hidden";
    EXPECT_FALSE(CanAppendFormattedPage(doc));  // one line: the second line is not lettering
    doc.PageAt(0)->FirstLine = "A";
    EXPECT_TRUE(CanAppendFormattedPage(doc));

    doc.ClearPages();
    AddPages(4000);
    // At 4000 pages appending is refused and the count stays.
    EXPECT_FALSE(AppendFormattedPage(doc, chosen));
    EXPECT_EQ(doc.PageCount(), 4000u);
}

}  // namespace
