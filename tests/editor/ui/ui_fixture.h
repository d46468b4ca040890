// Shared set-up of the offscreen GUI tests: one QApplication, a main frame over a document with
// a temporary profile, recorded messages, the real clipboard and a spool folder.
#pragma once

#include "editor/core/default_format.h"
#include "editor/core/document.h"
#include "editor/ui/flex_grid.h"
#include "editor/ui/main_frame.h"
#include "editor/ui/main_view.h"
#include "editor/ui/page_clipboard.h"
#include "platform/codepage.h"
#include "platform/spooler.h"
#include "tests/support/golden.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace k7::test {

inline QApplication& App() {
    static int argc = 1;
    static char name[] = "k7_editor_ui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Runs act on the modal dialog that the next call opens, once it is shown.
inline void WhenModal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        act(modal);
    });
}

class UiTest : public ::testing::Test {
protected:
    UiTest() : defaults((App(), platform::Profile(dir / "profile.conf"))), doc(defaults, cp) {}

    // Builds the frame over the pages added so far and shows it active.
    void Open() {
        editor::ui::FrameSetup setup;
        setup.spooler = platform::MakeDirSpooler(dir / "spool");
        setup.documents_folder = dir.Path().string();
        setup.help_file = dir / "K-7ProPC.html";
        frame = std::make_unique<editor::ui::CMainFrame>(doc, clipboard, messages, std::move(setup));
        frame->show();
        QApplication::setActiveWindow(frame.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        View().Reset();
    }
    void AddPages(std::initializer_list<const char*> lines) {
        for (const char* l : lines) {
            auto page = doc.NewPage();
            page->FirstLine = l;
            doc.AppendPage(std::move(page));
        }
    }
    void Fill(std::size_t count) {
        while (doc.PageCount() < count) {
            auto page = doc.NewPage();
            page->FirstLine = "P" + std::to_string(doc.PageCount() + 1);
            doc.AppendPage(std::move(page));
        }
    }
    std::vector<std::string> FirstLines() const {
        std::vector<std::string> out;
        for (const auto& p : doc.Pages()) out.push_back(p->FirstLine);
        return out;
    }
    editor::ui::CMainViewDlg& View() { return *frame->View(); }
    editor::ui::CMSFlexGrid& Grid() { return *View().Grid(); }
    QLineEdit& Editor(int line) { return *View().Editor(line); }
    // Clicks a grid cell (rows count from the header row).
    void ClickCell(int row, int col) {
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().CellRect(row, col).center());
    }

    TempDir dir;
    platform::CodePage cp{1252};
    editor::DefaultFormat defaults;
    editor::CKestrelProPCDoc doc;
    editor::RecordingMessages messages;
    editor::ui::QtPageClipboard clipboard;
    std::unique_ptr<editor::ui::CMainFrame> frame;
};

}  // namespace k7::test
