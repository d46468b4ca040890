// Preflight figures of a small document with blank, full and repeated pages, worked by hand.
#include "editor/core/preflight.h"

#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace k7::editor;
using k7::platform::CodePage;

namespace {

std::unique_ptr<CPageObj> Page(std::string first, int count, void (*change)(CPageObj&) = nullptr) {
    auto page = std::make_unique<CPageObj>();
    page->FirstLine = std::move(first);
    page->RepeatPrint = count;
    if (change) change(*page);
    return page;
}

}  // namespace

TEST(Preflight, FixtureDocumentTotals) {
    const CodePage latin(1252);
    std::vector<std::unique_ptr<CPageObj>> pages;
    pages.push_back(Page("ABC", 2));  // 3 x 3 + 4 = 13 mm, three alike
    pages.push_back(Page("ABC", 2));
    pages.push_back(Page("ABC", 2));
    pages.push_back(Page("", 5));     // blank: its count is not sent
    pages.push_back(Page("ABC", 2));  // alike, but a blank page stands between
    pages.push_back(Page(std::string(48, 'A'), 1));  // 148 mm: a 49th character makes 151
    pages.push_back(Page("AB", 10, [](CPageObj& p) {  // 20 mm set length, 10 of 20 used
        p.CutLength = 1, p.CutLengthVal = 20, p.Lettering = 1;
    }));
    pages.push_back(Page("", 1, [](CPageObj& p) { p.SecondLine = "X"; }));  // one line only: blank
    pages.push_back(Page("A", 1, [](CPageObj& p) {  // second line 19 of 20 mm: full
        p.LineCount = 1, p.SecondLine = "ABCDE", p.CutLength = 1, p.CutLengthVal = 20;
    }));
    auto across = [](CPageObj& p) { p.PrintDirection = 2; };  // 6 of 6 mm across; 7 mm long
    pages.push_back(Page("AB", 3, across));
    pages.push_back(Page("AB", 3, across));

    Preflight p = PreflightOf(pages, latin);
    EXPECT_EQ(p.pages, 11u);
    EXPECT_EQ(p.sent_pages, 9u);
    EXPECT_EQ(p.pieces, 2 + 2 + 2 + 2 + 1 + 10 + 1 + 3 + 3);
    EXPECT_EQ(p.tube_mm, 4 * 26 + 148 + 200 + 20 + 2 * 21);
    EXPECT_DOUBLE_EQ(p.TubeMetres(), 0.514);
    EXPECT_EQ(p.blank_pages, (std::vector<std::size_t>{3, 7}));
    EXPECT_EQ(p.full_pages, (std::vector<std::size_t>{5, 8, 9, 10}));
    EXPECT_EQ(p.runs, (std::vector<PageRun>{{0, 3}, {9, 2}}));
}

TEST(Preflight, EmptyListAndDoubleByteFullLine) {
    const CodePage sjis(932);
    Preflight none = PreflightOf({}, sjis);
    EXPECT_EQ(none.pages, 0u);
    EXPECT_EQ(none.tube_mm, 0.0);

    // 16 double-byte characters fill a 52 mm piece exactly: 16 x 3 + 4.
    std::vector<std::unique_ptr<CPageObj>> pages;
    std::string line;
    for (int i = 0; i < 16; ++i) line += "\x82\xA0";
    pages.push_back(Page(line, 1, [](CPageObj& p) { p.CutLength = 1, p.CutLengthVal = 52; }));
    pages.push_back(Page(line.substr(2), 1, [](CPageObj& p) { p.CutLength = 1, p.CutLengthVal = 52; }));
    Preflight p = PreflightOf(pages, sjis);
    EXPECT_EQ(p.full_pages, (std::vector<std::size_t>{0}));
    EXPECT_EQ(p.tube_mm, 104.0);
    EXPECT_TRUE(p.runs.empty());
}
