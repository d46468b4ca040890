// The preview pane offscreen: shown from the View menu and remembered, it follows cursor moves
// and every keystroke, zooms at true scale and draws the selected pages as a strip.
#include "editor/core/view_state.h"
#include "editor/ui/preview_pane.h"
#include "tests/editor/ui/ui_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QMenuBar>

#include <cmath>

using namespace k7::editor;
using k7::test::UiTest;

namespace {

// Fixture that adds lookups for the preview pane and for the View menu's action that shows it.
class Preview : public UiTest {
protected:
    // Searches the frame's children, so it needs Open() to have built the frame first.
    ui::PreviewPane& Pane() { return *frame->findChild<ui::PreviewPane*>(); }
    // Walks the menu bar to the menu titled "View(&V)" and then to its action "Preview"; returns
    // nullptr if either text differs, which the first test asserts against.
    QAction* Toggle() {
        for (QAction* menu : frame->menuBar()->actions())
            if (menu->text() == "View(&V)")
                for (QAction* a : menu->menu()->actions())
                    if (a->text() == "Preview") return a;
        return nullptr;
    }
    // Pane width in pixels for a lettering length in mm, rounded to the nearest pixel: 22 mm at 2
    // pixels per mm gives 44.
    int ExpectedWidth(double length_mm) { return static_cast<int>(std::lround(length_mm * Pane().Scale())); }
};

}  // namespace

TEST_F(Preview, ShownFromTheViewMenuAndRemembered) {
    Open();
    ASSERT_NE(Toggle(), nullptr);
    EXPECT_FALSE(Pane().isVisible());
    Toggle()->trigger();
    EXPECT_TRUE(Pane().isVisible());
    // The lookup defaults to 0, so only a stored 1 under "Preview"/"Pane" passes.
    EXPECT_EQ(defaults.Profile().GetInt("Preview", "Pane", 0), 1);

    // Destroying the frame and opening a new one over the same profile checks that the stored
    // setting is read back at start.
    frame.reset();
    Open();
    EXPECT_TRUE(Pane().isVisible());
    Toggle()->trigger();
    // The default is 1 here, so only a written 0 passes.
    EXPECT_EQ(defaults.Profile().GetInt("Preview", "Pane", 1), 0);
}

TEST_F(Preview, FollowsCursorAndEdits) {
    AddPages({"ABC", "LONGER"});
    Open();
    Toggle()->trigger();
    ASSERT_EQ(Pane().Pages().size(), 1u);
    EXPECT_EQ(Pane().Pages()[0].FirstLine, "ABC");
    EXPECT_EQ(Pane().Picture().width(), ExpectedWidth(13)) << "fits the pane's width by default";

    // Row 2 is the second page, because row 0 is the header.
    ClickCell(2, kColFirstLine);
    EXPECT_EQ(Pane().Pages()[0].FirstLine, "LONGER");
    EXPECT_EQ(Pane().Picture().width(), ExpectedWidth(22));

    // Return opens line editor 0, and each typed character reaches the preview before anything is
    // committed.
    QTest::keyClick(&Grid(), Qt::Key_Return);
    ASSERT_TRUE(Editor(0).isVisible());
    QTest::keyClicks(&Editor(0), "XY");
    EXPECT_EQ(Pane().Pages()[0].FirstLine, "LONGERXY");

    // Picking a zoom replaces fitting to the pane, so "LONGERXY" at 28 mm is exactly 224 pixels
    // wide.
    Pane().Zoom()->setCurrentIndex(3);  // 8 pixels per mm
    EXPECT_EQ(Pane().Scale(), 8);
    EXPECT_EQ(Pane().Picture().width(), 28 * 8);
}

TEST_F(Preview, StripOfTheSelectedPages) {
    AddPages({"A", "", "ABCD"});
    Open();
    Toggle()->trigger();
    Pane().Zoom()->setCurrentIndex(1);  // 2 pixels per mm
    // The cursor on row 1 and a mouse release on row 3 select all three pages.
    View().Operations().OnCursorChanged(1, kColFirstLine);
    View().Operations().OnMouseReleased(3);
    Pane().StripBox()->setChecked(true);
    ASSERT_EQ(Pane().Pages().size(), 3u);
    // 7 mm for "A" plus 16 mm for "ABCD", at 2 pixels per mm, gives 46.
    EXPECT_EQ(Pane().Picture().width(), 2 * (7 + 16)) << "the blank page is not sent, so not drawn";
}
