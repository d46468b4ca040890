// Offscreen set-up of the Qt sheet host tests: one QApplication, the Qt host installed for
// the test printer with its message boxes recorded, acting on the modal dialog a call opens,
// and finding controls by identifier.
#pragma once

#include "driver/ui/qt/qt_sheet_host.h"
#include "platform/message_box.h"
#include "tests/driver_ui/ui_fixture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

namespace k7::test {

inline QApplication& App() {
    static int argc = 1;
    static char name[] = "k7_driver_ui_qt_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Runs act on the modal dialog that the next call opens, once it is the active one (showing
// a window may run events before it becomes modal). A dialog left open by a failed check is
// closed so that the test ends.
inline void WhenModalAfter(QPointer<QWidget> before, std::function<void(QWidget*)> act, int tries) {
    QTimer::singleShot(tries == 100 ? 0 : 10, [before, act, tries] {
        QWidget* modal = QApplication::activeModalWidget();
        if ((!modal || modal == before) && tries > 0) return WhenModalAfter(before, act, tries - 1);
        ASSERT_NE(modal, nullptr);
        ASSERT_NE(modal, before.data());
        act(modal);
        if (::testing::Test::HasFailure() && modal == QApplication::activeModalWidget()) modal->close();
    });
}
inline void WhenModal(std::function<void(QWidget*)> act) {
    WhenModalAfter(QApplication::activeModalWidget(), std::move(act), 100);
}

template <typename W = QWidget>
W* ControlOf(QWidget* root, std::int32_t id) {
    return root->findChild<W*>(QString::number(id));
}

// The page a sheet shows. Controls are looked up there: the pages share identifiers.
inline QWidget* Page(QWidget* sheet) {
    auto* tabs = sheet->findChild<QTabWidget*>();
    return tabs ? tabs->currentWidget() : nullptr;
}

// The sheet's OK or Cancel button.
inline QPushButton* SheetButton(QWidget* sheet, QDialogButtonBox::StandardButton which) {
    auto* box = sheet->findChild<QDialogButtonBox*>();
    return box ? box->button(which) : nullptr;
}

class QtSheetTest : public UiTest {
protected:
    QtSheetTest() {
        App();
        platform::InstallMessagePresenter([this](const platform::MessageBoxRequest& r) { messages_.push_back(r); });
    }

    std::vector<platform::MessageBoxRequest> messages_;
    ui::qt::QtHostInstallation installation_{QStringLiteral("K-7Duo")};
};

}  // namespace k7::test
