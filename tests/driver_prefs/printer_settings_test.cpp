// The printing-preferences program: the settings record as the queue's CUPS options and
// back, its arguments, the device sheet, and (with a private scheduler, see
// printer_settings_cups.sh) the user's defaults written for the queue and read back.
#include "driver/prefs/printer_settings.h"
#include "driver/prefs/settings_options.h"
#include "driver/prefs/user_defaults.h"
#include "driver/ui/page_resources.h"
#include "platform/utf16.h"
#include "tests/driver_ui_qt/qt_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <cstdlib>

namespace k7::test {
namespace {

using drv::Field;
using prefs::CupsOption;
using prefs::CupsOptions;
namespace ps = ui::page_setting;

// Record starts from the driver's reset record for "K-7Duo" and overrides only the listed fields,
// so Record({}) is the untouched reset record that the tests below use as their baseline.
drv::SelfDMode Record(std::initializer_list<std::pair<Field, std::int32_t>> fields) {
    drv::SelfDMode record;
    drv::UdcResetSelfDMode(record, nullptr, u"K-7Duo");
    for (auto [field, value] : fields) record.Set(field, value);
    return record;
}

TEST(SettingsOptions, TheRecordsChoicesAsTheQueuesOptions) {
    // The reset record's paper length comes out as 30 mm in the custom page size, and its
    // orientation as "4", the value a portrait record does not give.
    EXPECT_EQ(prefs::OptionsFromSettings(Record({})),
              (CupsOptions{{"MediaType", "Label9mm"},
                           {"PageSize", "Custom.9x30mm"},
                           {"orientation-requested", "4"},
                           {"copies", "1"},
                           {"K7Dithering", "None"},
                           {"K7MirrorPrint", "False"}}));
    // PaperLength is in tenths of a millimetre, so 455 becomes 45.5 in the page size. The width
    // 8.5 comes from the medium that paper size 280 names. Portrait maps to orientation-requested
    // 3, dither 3 maps to LineArt, and BytePosMode 1 maps to mirror printing.
    EXPECT_EQ(prefs::OptionsFromSettings(Record({{Field::PaperSize, 280},
                                                 {Field::PaperLength, 455},
                                                 {Field::Orientation, drv::kPortrait},
                                                 {Field::Copies, 10},
                                                 {Field::GraphicsDither, 3},
                                                 {Field::BytePosMode, 1}})),
              (CupsOptions{{"MediaType", "TerminalI.D.8.5mm"},
                           {"PageSize", "Custom.8.5x45.5mm"},
                           {"orientation-requested", "3"},
                           {"copies", "10"},
                           {"K7Dithering", "LineArt"},
                           {"K7MirrorPrint", "True"}}));
}

// Options applied to the driver's default device mode and merged by the driver give back
// the record they were made from.
TEST(SettingsOptions, OptionsAppliedToADeviceModeComeBackThroughTheMerge) {
    // The driver's printer data is pointed at a fresh temporary folder for this test, and the
    // variable is removed again at the end.
    TempDir temp;
    setenv("K7_PRINTER_DATA", (temp / "printers").c_str(), 1);
    const drv::SelfDMode chosen = Record({{Field::PaperSize, 272},
                                          {Field::PaperLength, 1250},
                                          {Field::Orientation, drv::kPortrait},
                                          {Field::Copies, 7},
                                          {Field::GraphicsDither, 2},
                                          {Field::BytePosMode, 1}});
    drv::SelfDMode devmode;
    std::int32_t size = 344;
    // kConvertDriverDefault with no input writes the driver's default device mode into devmode,
    // and 1 means it succeeded; the chosen record's options are then applied on top of that
    // default.
    ASSERT_EQ(DrvConvertDevMode(u"K-7Duo", nullptr, 0, devmode.bytes.data(), &size, kConvertDriverDefault), 1);
    prefs::ApplyOptions(prefs::OptionsFromSettings(chosen), devmode);
    drv::SelfDMode merged;
    // kConvertDevMode merges the changed device mode into a fresh one. Each of the six fields the
    // options carry must come back with the value it had in the chosen record.
    ASSERT_EQ(DrvConvertDevMode(u"K-7Duo", devmode.bytes.data(), 344, merged.bytes.data(), &size, kConvertDevMode), 1);
    for (Field field : {Field::PaperSize, Field::PaperLength, Field::Orientation, Field::Copies, Field::GraphicsDither,
                        Field::BytePosMode})
        EXPECT_EQ(merged.Get(field), chosen.Get(field)) << static_cast<int>(field);
    unsetenv("K7_PRINTER_DATA");
}

TEST(SettingsOptions, PageSizesInOtherUnitsAndByKeyword) {
    // Every length ends in tenths of a millimetre: 3 cm gives 300, 2 in is 50.8 mm and gives 508,
    // and a size with no unit is in points, so 85.04 pt ≈ 30.0 mm gives 300.
    const std::pair<std::string, std::int32_t> lengths[] = {
        {"Custom.1x3cm", 300}, {"Custom.0.5x2in", 508}, {"Custom.28.35x85.04", 300}, {"Custom.9x150mm", 1500}};
    for (const auto& [value, tenths] : lengths) {
        drv::SelfDMode devmode = Record({});
        prefs::ApplyOptions({{"PageSize", value}}, devmode);
        EXPECT_EQ(devmode.I16(dm::kPaperLength), tenths) << value;
        // Besides the length, the device mode's fields mask must mark the paper length as set.
        EXPECT_TRUE(devmode.U32(dm::kFields) & dm::kFieldPaperLength) << value;
    }
    // A medium's own page size names the medium; a loaded medium wins over it.
    drv::SelfDMode devmode = Record({});
    // Tube3.0mm as the page size selects paper 258. When MediaType Label6mm is given in the same
    // options, the medium wins and gives paper 268.
    prefs::ApplyOptions({{"PageSize", "Tube3.0mm"}}, devmode);
    EXPECT_EQ(devmode.I16(dm::kPaperSize), 258);
    prefs::ApplyOptions({{"PageSize", "Tube3.0mm"}, {"MediaType", "Label6mm"}}, devmode);
    EXPECT_EQ(devmode.I16(dm::kPaperSize), 268);
}

TEST(SettingsOptions, ValuesThatNameNothingAreSkipped) {
    const drv::SelfDMode before = Record({});
    drv::SelfDMode devmode = before;
    // Every value here maps to nothing: an unknown medium, a custom size without a length,
    // orientation 5, copies that are not a positive number, an unknown dithering, a mirror value
    // that is neither True nor False, and a length too large. So the device mode must stay byte
    // for byte as it was.
    prefs::ApplyOptions({{"MediaType", "Auto"},
                         {"PageSize", "Custom.9xmm"},
                         {"orientation-requested", "5"},
                         {"copies", "two"},
                         {"copies", "0"},
                         {"K7Dithering", "Dots"},
                         {"K7MirrorPrint", "maybe"},
                         {"PageSize", "Custom.9x99999999mm"}},
                        devmode);
    EXPECT_EQ(devmode.bytes, before.bytes);
}

TEST(PrinterSettingsProgram, ArgumentsItDoesNotTake) {
    App();
    // Exit code 2 marks arguments the program refuses: an unknown flag, a second positional
    // argument, or --device followed by another option. --help is not an error and gives 0.
    for (const QStringList& arguments :
         {QStringList{"--bogus"}, QStringList{"one", "two"}, QStringList{"--device", "-x"}})
        EXPECT_EQ(prefs::RunPrinterSettings(arguments), 2) << arguments.join(u' ').toStdString();
    EXPECT_EQ(prefs::RunPrinterSettings({"--help"}), 0);
}

class PrinterSettingsTest : public QtSheetTest {};

TEST_F(PrinterSettingsTest, DeviceSettingsStoreTheExtendedPartOnOk) {
    // The handler given to WhenModal presses OK on the sheet that EditDeviceSettings opens;
    // afterwards the printer must hold the private device mode data.
    WhenModal([](QWidget* sheet) { SheetButton(sheet, QDialogButtonBox::Ok)->click(); });
    EXPECT_EQ(prefs::EditDeviceSettings("K-7Duo"), 0);
    EXPECT_TRUE(printer_.GetData(drv::kPrivateDevModeValue));
}

// The rest needs a scheduler with the queue "K-7Duo" and a home folder of its own.
class CupsDefaultsTest : public QtSheetTest {
protected:
    void SetUp() override {
        // Every test of this fixture is skipped unless K7_TEST_CUPS is set in the environment.
        if (!std::getenv("K7_TEST_CUPS")) GTEST_SKIP() << "run by printer_settings_cups.sh";
    }
    // Option returns the value of the first option with that name, or an empty string when none
    // has it, so a missing option never matches a non-empty expected value.
    static std::string Option(const CupsOptions& options, const std::string& name) {
        for (const CupsOption& o : options) {
            if (o.name == name) return o.value;
        }
        return {};
    }
};

TEST_F(CupsDefaultsTest, WrittenForTheQueueAndReadBack) {
    const CupsOptions options{{"MediaType", "Tube4.0mm"}, {"PageSize", "Custom.5x20mm"}, {"copies", "4"}};
    std::string error;
    ASSERT_TRUE(prefs::WriteUserDefaults("K-7Duo", options, &error)) << error;
    auto read = prefs::ReadUserDefaults("K-7Duo");
    ASSERT_TRUE(read);
    for (const CupsOption& o : options) EXPECT_EQ(Option(*read, o.name), o.value) << o.name;
    // For a queue the scheduler does not know, writing fails with an error that names the queue,
    // and reading gives back nothing.
    EXPECT_FALSE(prefs::WriteUserDefaults("No-Such-Queue", options, &error));
    EXPECT_NE(error.find("No-Such-Queue"), std::string::npos);
    EXPECT_FALSE(prefs::ReadUserDefaults("No-Such-Queue"));
}

// OK stores the choices as the user's defaults; the next opening starts from them, and
// Cancel leaves them.
TEST_F(CupsDefaultsTest, PrintingPreferencesStoreAndReopenFromTheUsersDefaults) {
    WhenModal([](QWidget* sheet) {
        // Index 13 of the media list is the medium the stored MediaType shows below. selectAll
        // before typing makes the keys replace the field's text instead of adding to it.
        ControlOf<QComboBox>(Page(sheet), ps::kMediaList)->setCurrentIndex(13);
        auto* length = ControlOf<QLineEdit>(Page(sheet), ps::kLengthEdit);
        length->selectAll();
        QTest::keyClicks(length, QStringLiteral("45"));
        auto* copies = ControlOf<QLineEdit>(Page(sheet), ps::kCopiesEdit);
        copies->selectAll();
        QTest::keyClicks(copies, QStringLiteral("3"));
        sheet->findChild<QTabWidget*>()->setCurrentIndex(1);
        ControlOf<QRadioButton>(Page(sheet), ui::graphics::kFine)->click();
        SheetButton(sheet, QDialogButtonBox::Ok)->click();
    });
    ASSERT_EQ(prefs::EditPrintingPreferences("K-7Duo"), 0);
    auto stored = prefs::ReadUserDefaults("K-7Duo");
    ASSERT_TRUE(stored);
    EXPECT_EQ(Option(*stored, "MediaType"), "Label12mm");
    EXPECT_EQ(Option(*stored, "PageSize"), "Custom.12x45mm");
    EXPECT_EQ(Option(*stored, "copies"), "3");
    EXPECT_EQ(Option(*stored, "K7Dithering"), "Fine");
    // Orientation was not touched, so it keeps the default "4" seen in the first options test.
    EXPECT_EQ(Option(*stored, "orientation-requested"), "4");

    // The second opening must show the stored choices. It then picks None and cancels, so the
    // stored defaults must compare equal to those read after the first opening.
    WhenModal([](QWidget* sheet) {
        EXPECT_EQ(ControlOf<QComboBox>(Page(sheet), ps::kMediaList)->currentText(), QStringLiteral("Label 12mm"));
        EXPECT_EQ(ControlOf<QLineEdit>(Page(sheet), ps::kLengthEdit)->text(), QStringLiteral("45"));
        EXPECT_EQ(ControlOf<QLineEdit>(Page(sheet), ps::kCopiesEdit)->text(), QStringLiteral("3"));
        sheet->findChild<QTabWidget*>()->setCurrentIndex(1);
        EXPECT_TRUE(ControlOf<QRadioButton>(Page(sheet), ui::graphics::kFine)->isChecked());
        ControlOf<QRadioButton>(Page(sheet), ui::graphics::kNone)->click();
        SheetButton(sheet, QDialogButtonBox::Cancel)->click();
    });
    ASSERT_EQ(prefs::EditPrintingPreferences("K-7Duo"), 0);
    EXPECT_EQ(prefs::ReadUserDefaults("K-7Duo"), stored);
}

TEST_F(CupsDefaultsTest, AQueueCupsDoesNotKnowIsReported) {
    // An unknown queue gives exit code 1 and exactly one message, whose caption is the queue name.
    EXPECT_EQ(prefs::EditPrintingPreferences("No-Such-Queue"), 1);
    ASSERT_EQ(messages_.size(), 1u);
    const std::u16string& text = messages_[0].text;
    EXPECT_TRUE(text.starts_with(u"Unable to open printer.\n")) << platform::Utf16ToUtf8(text);
    EXPECT_NE(text.find(u"has no queue \"No-Such-Queue\""), std::u16string::npos) << platform::Utf16ToUtf8(text);
    EXPECT_EQ(messages_[0].caption, u"No-Such-Queue");
}

}  // namespace
}  // namespace k7::test
