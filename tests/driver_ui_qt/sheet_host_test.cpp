// The document and device sheets through the Qt host, offscreen: the dialog's caption, pages
// and buttons, the controls by identifier, OK and Cancel, the checks on leaving a page, the
// About dialog and the dithering preview.
#include "driver/common/printer_data.h"
#include "driver/ui/page_resources.h"
#include "driver/ui/sheet_context.h"
#include "tests/driver_ui_qt/qt_fixture.h"
#include "tests/support/dots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <array>

namespace k7::test {
namespace {

namespace ps = ui::page_setting;
namespace gr = ui::graphics;
using drv::Field;

// Fixture for the document sheet. Run arms WhenModal with the test's act, then calls
// DrvDocumentProperties, inside which the sheet is shown; the act inspects and drives the sheet,
// and every act in this file ends by clicking OK or Cancel on it. The call's result then tells
// which button closed the sheet: 1 for OK and 2 for Cancel in these tests.
class DocumentSheetQtTest : public QtSheetTest {
protected:
    // DrvDocumentProperties with the prompt, copying into output_; act runs on the sheet.
    std::int32_t Run(std::function<void(QWidget*)> act, std::uint32_t mode = ui::kModePrompt | ui::kModeCopy) {
        // Armed before the call, since the sheet appears inside DrvDocumentProperties and the act
        // has to be waiting for it.
        WhenModal(std::move(act));
        // kModeModify is added to every mode, so a test chooses only the prompt, copy and
        // permission flags; both buffers are passed as kDevModeSize bytes, with input_ read and
        // output_ written.
        return DrvDocumentProperties(nullptr, &printer_, u"K-7Duo", output_.Data(), drv::kDevModeSize, input_.Data(),
                                     drv::kDevModeSize, mode | ui::kModeModify);
    }
    // Reads one driver field from the record the sheet wrote into output_.
    std::int32_t Out(Field field) const { return output_.record.Get(field); }

    // Selecting all first makes the typed keys replace the edit's text instead of adding to it: an
    // edit showing "3" becomes "5", not "35". The ASSERT_NE returns from Type only, so the calling
    // act carries on after a missing edit.
    static void Type(QWidget* sheet, std::int32_t id, const char* text) {
        auto* edit = ControlOf<QLineEdit>(Page(sheet), id);
        ASSERT_NE(edit, nullptr) << id;
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
    // The sheet's pages are the first QTabWidget found among its children.
    static QTabWidget* Tabs(QWidget* sheet) { return sheet->findChild<QTabWidget*>(); }

    // Tests change input_ before calling Run; output_ stays a default-constructed DevMode, so a
    // Cancel can be checked as leaving its bytes as they were.
    DevMode input_ = Default();
    DevMode output_;
};

TEST_F(DocumentSheetQtTest, OneDialogWithBothPagesOkAndCancel) {
    std::int32_t result = Run([](QWidget* sheet) {
        // "[*]" is Qt's placeholder for the modified mark, shown as "*" only while
        // isWindowModified is true.
        EXPECT_EQ(sheet->windowTitle(), QStringLiteral("K-7Duo[*]"));
        QTabWidget* tabs = Tabs(sheet);
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->count(), 2);
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("Page Setting"));
        EXPECT_EQ(tabs->tabText(1), QStringLiteral("Graphics"));
        auto* box = sheet->findChild<QDialogButtonBox*>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->buttons().size(), 2);
        EXPECT_EQ(box->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        SheetButton(sheet, QDialogButtonBox::Cancel)->click();
    });
    // Cancel gives 2 and writes nothing into output_.
    EXPECT_EQ(result, 2);
    EXPECT_EQ(output_.record.bytes, DevMode().record.bytes);
}

// Every control of template 102 carries its identifier, and the page opens with the
// settings of the device mode it was given.
TEST_F(DocumentSheetQtTest, PageSettingControlsCarryTheirIdentifiers) {
    // The length is held in tenths of a millimetre: 420 shows as "42" below, and typing "75" later
    // stores 750.
    input_.Copies(3).Length(420);
    Run([](QWidget* sheet) {
        for (std::int32_t id : {ps::kMediaLabel, ps::kMediaList, ps::kLengthLabel, ps::kLengthEdit, ps::kLengthSpin,
                                ps::kLengthRange, ps::kCopiesLabel, ps::kCopiesEdit, ps::kCopiesSpin, ps::kCopiesRange,
                                ps::kOrientationGroup, ps::kOrientationIcon, ps::kLandscape, ps::kPortrait,
                                ps::kVersion})
            EXPECT_NE(ControlOf(Page(sheet), id), nullptr) << id;
        auto* media = ControlOf<QComboBox>(Page(sheet), ps::kMediaList);
        // Only copies and length were changed from Default(), so "Label 9mm" is the medium
        // Default() holds.
        EXPECT_EQ(media->count(), 27);
        EXPECT_EQ(media->currentText(), QStringLiteral("Label 9mm"));
        EXPECT_EQ(ControlOf<QLineEdit>(Page(sheet), ps::kCopiesEdit)->text(), QStringLiteral("3"));
        EXPECT_EQ(ControlOf<QLineEdit>(Page(sheet), ps::kLengthEdit)->text(), QStringLiteral("42"));
        // Three characters are enough for the largest length, 150, named in the range label below.
        EXPECT_EQ(ControlOf<QLineEdit>(Page(sheet), ps::kLengthEdit)->maxLength(), 3);
        EXPECT_TRUE(ControlOf<QRadioButton>(Page(sheet), ps::kLandscape)->isChecked());
        EXPECT_FALSE(ControlOf<QLabel>(Page(sheet), ps::kOrientationIcon)->pixmap().isNull());
        EXPECT_EQ(ControlOf<QLabel>(Page(sheet), ps::kLengthRange)->text(), QStringLiteral("mm ( 8-150 )"));
        SheetButton(sheet, QDialogButtonBox::Cancel)->click();
    });
}

TEST_F(DocumentSheetQtTest, OkStoresWhatTheUserChose) {
    std::int32_t result = Run([](QWidget* sheet) {
        // Entry 13 is the "Label 12mm" medium, stored as paper size 270 and as the form name
        // checked below.
        ControlOf<QComboBox>(Page(sheet), ps::kMediaList)->setCurrentIndex(13);
        Type(sheet, ps::kCopiesEdit, "5");
        Type(sheet, ps::kLengthEdit, "75");
        ControlOf<QRadioButton>(Page(sheet), ps::kPortrait)->click();
        // The edits set the modified flag, which Qt shows through the "[*]" in the caption.
        EXPECT_TRUE(sheet->isWindowModified());
        SheetButton(sheet, QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Out(Field::PaperSize), 270);
    EXPECT_EQ(Out(Field::Copies), 5);
    EXPECT_EQ(Out(Field::PaperLength), 750);
    EXPECT_EQ(Out(Field::Orientation), drv::kPortrait);
    // Copies land both in the driver field and in the device mode's own 16-bit copies member.
    EXPECT_EQ(output_.record.I16(dm::kCopies), 5);
    EXPECT_EQ(output_.record.Text(dm::kFormName), u"Label 12mm");
    // The printing preferences never reach the printer's stored data.
    EXPECT_FALSE(printer_.GetData(drv::kPrivateDevModeValue));
}

// The spin control steps the number in its edit within its range, as typing would.
TEST_F(DocumentSheetQtTest, SpinControlStepsItsEdit) {
    // Copies start at 9, one below the maximum of 10 named in the range message.
    input_.Copies(9);
    Run([](QWidget* sheet) {
        auto* spin = ControlOf(Page(sheet), ps::kCopiesSpin);
        ASSERT_NE(spin, nullptr);
        auto arrows = spin->findChildren<QAbstractButton*>();
        ASSERT_EQ(arrows.size(), 2);
        // arrows[0] steps up: 9 goes to 10, and the second click stays at 10, the top of the
        // range; arrows[1] then steps back down to 9.
        arrows[0]->click();
        arrows[0]->click();
        EXPECT_EQ(ControlOf<QLineEdit>(Page(sheet), ps::kCopiesEdit)->text(), QStringLiteral("10"));
        arrows[1]->click();
        EXPECT_EQ(ControlOf<QLineEdit>(Page(sheet), ps::kCopiesEdit)->text(), QStringLiteral("9"));
        EXPECT_TRUE(sheet->isWindowModified());
        SheetButton(sheet, QDialogButtonBox::Ok)->click();
    });
    // The spin's last value, 9, is what OK stores.
    EXPECT_EQ(Out(Field::Copies), 9);
}

// OK with a bad copy count keeps the sheet open on its message; so does leaving the page
// for another with a bad length. Nothing reaches the caller until a valid OK.
TEST_F(DocumentSheetQtTest, RangeErrorsKeepTheSheetOpen) {
    // Both values are out of range (copies 1-10, length 8-150), yet OK reports only the copies;
    // the bad length is caught only when leaving the page.
    std::int32_t result = Run([this](QWidget* sheet) {
        Type(sheet, ps::kCopiesEdit, "11");
        Type(sheet, ps::kLengthEdit, "151");
        SheetButton(sheet, QDialogButtonBox::Ok)->click();
        // One message: OK stopped at the copies error, and the sheet stays visible for another
        // try.
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0].text, u"Copies  Parameter Error!! ( min.1 - max.10 )");
        EXPECT_EQ(messages_[0].caption, u"K-7Duo");
        // The message is owned by the page widget in tab 0, not by the sheet.
        EXPECT_EQ(messages_[0].owner, static_cast<const void*>(Tabs(sheet)->widget(0)));
        EXPECT_TRUE(sheet->isVisible());
        Type(sheet, ps::kCopiesEdit, "2");
        // Leaving the page checks its fields; the length 151 refuses the change, so the tab stays
        // at 0.
        Tabs(sheet)->setCurrentIndex(1);
        ASSERT_EQ(messages_.size(), 2u);
        EXPECT_EQ(messages_[1].text, u"Length Parameter Error!! ( min.8 - max.150 )");
        EXPECT_EQ(Tabs(sheet)->currentIndex(), 0);
        Type(sheet, ps::kLengthEdit, "150");
        Tabs(sheet)->setCurrentIndex(1);
        EXPECT_EQ(Tabs(sheet)->currentIndex(), 1);
        SheetButton(sheet, QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Out(Field::Copies), 2);
    // 150 mm is stored as 1500 tenths.
    EXPECT_EQ(Out(Field::PaperLength), 1500);
}

TEST_F(DocumentSheetQtTest, GraphicsPageStoresDitheringAndMirrorAndDrawsItsPreview) {
    std::int32_t result = Run([](QWidget* sheet) {
        // After the switch, Page(sheet) finds the Graphics page's controls.
        Tabs(sheet)->setCurrentIndex(1);
        for (std::int32_t id : {gr::kDitherGroup, gr::kPreview, gr::kNone, gr::kCoarse, gr::kFine, gr::kLineArt,
                                gr::kMirrorGroup, gr::kMirror, gr::kVersion})
            EXPECT_NE(ControlOf(Page(sheet), id), nullptr) << id;
        EXPECT_TRUE(ControlOf<QRadioButton>(Page(sheet), gr::kNone)->isChecked());
        ControlOf<QRadioButton>(Page(sheet), gr::kCoarse)->click();
        ControlOf<QCheckBox>(Page(sheet), gr::kMirror)->click();
        // The preview shows the Coarse bitmap from its top-left corner.
        QWidget* preview = ControlOf(Page(sheet), gr::kPreview);
        // The preview is disabled: it only shows the chosen dithering and takes no input.
        EXPECT_FALSE(preview->isEnabled());
        // grab renders the widget as drawn; converting to ARGB32 gives pixel() values that can be
        // compared as plain RGB.
        const QImage shown = preview->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // The Coarse bitmap as worked out from the sample picture and its screen (third of four).
        const Dots want = PbmFixture("dither_previews.pbm").Crop(2 * 96, 0, 96, 64);
        // Pixels are counted from the inside of any frame, not from the widget's own corner.
        const QPoint face = preview->contentsRect().topLeft();
        int differing = 0;
        for (int y = 0; y < want.height; ++y) {
            for (int x = 0; x < want.width; ++x) {
                // The mask drops alpha; a set dot must be black and a clear one white.
                const QRgb rgb = shown.pixel(face + QPoint(x, y)) & 0xFFFFFF;
                if (rgb != (want.At(x, y) ? 0x000000u : 0xFFFFFFu)) ++differing;
            }
        }
        EXPECT_EQ(differing, 0);
        SheetButton(sheet, QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(result, 1);
    // Coarse stores 1 in both dithering fields, and the Mirror check box stores BytePosMode 1.
    EXPECT_EQ(Out(Field::GraphicsDither), 1);
    EXPECT_EQ(Out(Field::BitmapDither), 1);
    EXPECT_EQ(Out(Field::BytePosMode), 1);
}

TEST_F(DocumentSheetQtTest, VersionOpensTheAboutDialog) {
    bool shown = false;
    Run([&shown](QWidget* sheet) {
        // Armed before the Version click, so the About dialog's act has run by the time the click
        // returns, as the check after it expects.
        WhenModal([&shown](QWidget* about) {
            shown = true;
            EXPECT_EQ(about->windowTitle(), QStringLiteral("About..."));
            EXPECT_EQ(ControlOf<QLabel>(about, ui::about::kVersion)->text(), QStringLiteral("Version - 3.01"));
            EXPECT_EQ(ControlOf<QLabel>(about, ui::about::kCoreVersion)->text(), QString());
            EXPECT_TRUE(ControlOf(about, ui::about::kOwnerDrawnButton)->isHidden());
            ControlOf<QPushButton>(about, platform::dialog::kIdOk)->click();
        });
        ControlOf<QPushButton>(Page(sheet), ps::kVersion)->click();
        EXPECT_TRUE(shown);
        // Once About closes, the sheet is again the active modal widget and is still closed with
        // Cancel.
        EXPECT_EQ(QApplication::activeModalWidget(), sheet);
        SheetButton(sheet, QDialogButtonBox::Cancel)->click();
    });
}

TEST_F(DocumentSheetQtTest, WithoutPermissionThePagesControlsAreDisabled) {
    // No kModeCopy here, so output_ is not checked; kModeNoPermission disables the editing
    // controls and Version on both pages, while the orientation icon stays enabled and the tabs
    // still switch.
    Run(
        [](QWidget* sheet) {
            for (std::int32_t id : {ps::kMediaList, ps::kLengthEdit, ps::kCopiesSpin, ps::kPortrait, ps::kVersion})
                EXPECT_FALSE(ControlOf(Page(sheet), id)->isEnabled()) << id;
            EXPECT_TRUE(ControlOf(Page(sheet), ps::kOrientationIcon)->isEnabled());
            Tabs(sheet)->setCurrentIndex(1);
            for (std::int32_t id : {gr::kNone, gr::kMirror, gr::kVersion})
                EXPECT_FALSE(ControlOf(Page(sheet), id)->isEnabled()) << id;
            SheetButton(sheet, QDialogButtonBox::Cancel)->click();
        },
        ui::kModePrompt | ui::kModeNoPermission);
}

// Before the 5.1 system the pages come as common-UI headers; the host shows their dialog
// pages all the same.
TEST_F(DocumentSheetQtTest, CommonPagesOnTheFiveZeroSystem) {
    // The 5.0 system gives the same two tabs, the same control identifiers and the same stored
    // copies.
    RunAs("5.0");
    std::int32_t result = Run([](QWidget* sheet) {
        ASSERT_EQ(Tabs(sheet)->count(), 2);
        EXPECT_NE(ControlOf(Page(sheet), ps::kMediaList), nullptr);
        Type(sheet, ps::kCopiesEdit, "6");
        SheetButton(sheet, QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(Out(Field::Copies), 6);
}

// The device sheet needs nothing beyond the shared fixture.
class DeviceSheetQtTest : public QtSheetTest {};

TEST_F(DeviceSheetQtTest, OkStoresTheExtendedSettingsAndCancelNothing) {
    WhenModal([](QWidget* sheet) {
        EXPECT_EQ(sheet->windowTitle(), QStringLiteral("K-7Duo[*]"));
        ASSERT_EQ(sheet->findChild<QTabWidget*>()->count(), 1);
        EXPECT_EQ(sheet->findChild<QTabWidget*>()->tabText(0), QStringLiteral("Device Settings"));
        SheetButton(sheet, QDialogButtonBox::Cancel)->click();
    });
    // Cancel and OK both return 1, so only the stored private data tells them apart.
    EXPECT_EQ(PrinterProperties(nullptr, &printer_), 1);  // Cancel is a non-zero result too
    EXPECT_FALSE(printer_.GetData(drv::kPrivateDevModeValue));
    WhenModal([](QWidget* sheet) { SheetButton(sheet, QDialogButtonBox::Ok)->click(); });
    EXPECT_EQ(PrinterProperties(nullptr, &printer_), 1);
    auto stored = printer_.GetData(drv::kPrivateDevModeValue);
    ASSERT_TRUE(stored);
    // OK stores a kExtendedSize record under kPrivateDevModeValue.
    EXPECT_EQ(stored->bytes.size(), drv::kExtendedSize);
}

}  // namespace
}  // namespace k7::test
