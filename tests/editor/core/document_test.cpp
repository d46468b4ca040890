// The document's page list, limit, modified mark and title.
#include "editor/core/document.h"
#include "editor/core/strings.h"

#include "tests/editor/core/document_fixture.h"

using namespace k7::editor;

namespace {

// Gives the tests a Document prefix while using the fixture's document, profile and code page.
class Document : public k7::test::DocumentTest {};

// InsertPage returns the page as it sits in the list, and an index past the end (99) appends.
// After P1 X P2 P3 Z and the deletion of index 0, four pages remain, so index 4 is out of range.
TEST_F(Document, ListOrderAndOwnership) {
    AddPages(3);  // P1 P2 P3
    auto page = doc.NewPage();
    page->FirstLine = "X";
    CPageObj* inserted = doc.InsertPage(1, std::move(page));
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(doc.PageAt(1), inserted);
    auto last = doc.NewPage();
    last->FirstLine = "Z";
    doc.InsertPage(99, std::move(last));
    ASSERT_TRUE(doc.DeletePage(0));
    EXPECT_FALSE(doc.DeletePage(4));
    std::vector<std::string> lines;
    for (const auto& p : doc.Pages()) lines.push_back(p->FirstLine);
    EXPECT_EQ(lines, (std::vector<std::string>{"X", "P2", "P3", "Z"}));
    EXPECT_EQ(doc.PageAt(4), nullptr);
    EXPECT_FALSE(doc.IsModified());  // list operations leave the mark to their callers
}

// Once 4000 pages are held, both AppendPage and InsertPage return nullptr and leave the list as it
// was.
TEST_F(Document, AtMost4000Pages) {
    AddPages(3999);
    EXPECT_FALSE(doc.IsFull());
    AddPages(1);
    EXPECT_TRUE(doc.IsFull());
    EXPECT_EQ(doc.AppendPage(doc.NewPage()), nullptr);
    EXPECT_EQ(doc.InsertPage(0, doc.NewPage()), nullptr);
    EXPECT_EQ(doc.PageCount(), 4000u);
    EXPECT_EQ(doc.PageAt(0)->FirstLine, "P1");
}

// NewPage copies the value the defaults hold in memory, not the value stored in the profile.
TEST_F(Document, NewPagesTakeTheCurrentDefault) {
    PageFormat custom;
    custom.CharacterSize = 1;
    custom.RepeatPrint = 5;
    defaults.Set(custom);
    EXPECT_EQ(*doc.NewPage(), CPageObj(custom));
}

// ClearPages empties the list and clears the modified mark but keeps the path and title.
// NewDocument also drops the path, giving the "Untitled " title with its trailing space, and
// reloads the default format, which picks up the PrintFrame written after construction.
TEST_F(Document, ClearNewAndTitles) {
    EXPECT_EQ(doc.Title(), text::kUntitled);
    AddPages(2);
    doc.SetModifiedFlag();
    doc.SetPathName(dir / "work.ktd");
    EXPECT_EQ(doc.Title(), "work.ktd");
    doc.ClearPages();
    EXPECT_EQ(doc.PageCount(), 0u);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.Title(), "work.ktd");

    profile.WriteInt("Format", "PrintFrame", 3);
    AddPages(1);
    doc.SetModifiedFlag();
    doc.NewDocument();
    EXPECT_EQ(doc.PageCount(), 0u);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.PathName().empty());
    EXPECT_EQ(doc.Title(), "Untitled ");
    EXPECT_EQ(defaults.Get().PrintFrame, 3);
}

}  // namespace
