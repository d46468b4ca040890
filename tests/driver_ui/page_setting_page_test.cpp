// The Page Setting page's procedure: what it shows, what the user's actions mark changed,
// the copies and length checks when the page is left, what it stores, the print processor's
// optional choices and the permission rule.
#include "driver/common/media_table.h"
#include "driver/ui/page_images.h"
#include "platform/utf16.h"
#include "tests/driver_ui/page_fixture.h"

namespace k7::test {
namespace {

using namespace ui::page_setting;
using drv::Field;

class PageSettingTest : public PageTest {
protected:
    // Opens the page on a fresh context whose record holds the given fields.
    FakeDialog& Open(std::initializer_list<std::pair<Field, std::int32_t>> fields = {},
                     FakeDialog dialog = FakeDialog::PageSetting()) {
        return OpenPage(fields, std::move(dialog));
    }
};

TEST_F(PageSettingTest, OpensWithTheRecordsSettings) {
    FakeDialog& page = Open({{Field::PaperSize, 270}, {Field::PaperLength, 455}, {Field::Copies, 4}});
    const FakeControl& media = page.Control(kMediaList);
    ASSERT_EQ(media.items.size(), 27u);
    EXPECT_EQ(media.items.front(), u"Tube 2.5mm");
    EXPECT_EQ(media.items[13], u"Label 12mm");
    EXPECT_EQ(media.items.back(), u"Terminal I.D.10.0mm");
    EXPECT_EQ(media.selection, 13);
    EXPECT_TRUE(page.Checked(kLandscape));
    EXPECT_FALSE(page.Checked(kPortrait));
    EXPECT_EQ(page.Control(kOrientationIcon).image->pixels, ui::RtuLoadIcon(ui::kLandscapeIcon)->pixels);
    // The length in whole millimetres, the copies, each edit with its spin control's range.
    EXPECT_EQ(page.Text(kLengthEdit), u"45");
    EXPECT_EQ(page.Control(kLengthEdit).limit, 3);
    EXPECT_EQ(std::pair(page.Control(kLengthSpin).low, page.Control(kLengthSpin).high), std::pair(8, 150));
    EXPECT_EQ(page.Text(kCopiesEdit), u"4");
    EXPECT_EQ(page.Control(kCopiesEdit).limit, 2);
    EXPECT_EQ(std::pair(page.Control(kCopiesSpin).low, page.Control(kCopiesSpin).high), std::pair(1, 10));
    EXPECT_EQ(page.changes, 0);
}

// A paper code without a row of the media table opens with no medium selected; leaving the
// page then keeps the record's medium rather than inventing one.
TEST_F(PageSettingTest, AMediumNotInTheListOpensWithNoSelection) {
    FakeDialog& page = Open({{Field::PaperSize, drv::kCustomPaperCode}});
    EXPECT_EQ(page.ListSelection(kMediaList), -1);
    EXPECT_EQ(page.KillActive(), 0);
    EXPECT_EQ(Get(Field::PaperSize), drv::kCustomPaperCode);
}

struct LeaveCase {
    std::u16string copies, length;
    std::u16string message;  // empty: accepted
    std::int32_t focus;
    std::int32_t stored_copies, stored_length;
};

// Copies are checked before the length; each message is filled with its range. The edits
// are read as numbers: white space, a sign, then digits up to the first other character.
TEST_F(PageSettingTest, LeavingChecksCopiesThenLength) {
    const std::u16string copies_error = u"Copies  Parameter Error!! ( min.1 - max.10 )";
    const std::u16string length_error = u"Length Parameter Error!! ( min.8 - max.150 )";
    const LeaveCase cases[] = {
        {u"0", u"30", copies_error, kCopiesEdit, 0, 0},
        {u"11", u"30", copies_error, kCopiesEdit, 0, 0},
        {u"", u"30", copies_error, kCopiesEdit, 0, 0},
        {u"ab", u"30", copies_error, kCopiesEdit, 0, 0},
        {u"-3", u"30", copies_error, kCopiesEdit, 0, 0},
        {u"0", u"999", copies_error, kCopiesEdit, 0, 0},
        {u"7", u"7", length_error, kLengthEdit, 0, 0},
        {u"7", u"151", length_error, kLengthEdit, 0, 0},
        {u"7", u"99999999999", length_error, kLengthEdit, 0, 0},
        {u" 7", u"8", u"", 0, 7, 80},
        {u"+7", u"150", u"", 0, 7, 1500},
        {u"7a", u"42mm", u"", 0, 7, 420},
        {u"10", u" +8", u"", 0, 10, 80},
    };
    for (const LeaveCase& c : cases) {
        messages_.clear();
        FakeDialog& page = Open({{Field::Copies, 2}, {Field::PaperLength, 300}});
        page.SetText(kCopiesEdit, c.copies);
        page.SetText(kLengthEdit, c.length);
        const auto before = context_->working.bytes;
        const std::intptr_t keep = page.KillActive();
        const std::string label = "copies '" + platform::Utf16ToUtf8(c.copies) + "' length '" +
                                  platform::Utf16ToUtf8(c.length) + "'";
        if (c.message.empty()) {
            EXPECT_EQ(keep, 0) << label;
            EXPECT_TRUE(messages_.empty()) << label;
            EXPECT_EQ(Get(Field::Copies), c.stored_copies) << label;
            EXPECT_EQ(Get(Field::PaperLength), c.stored_length) << label;
        } else {
            EXPECT_NE(keep, 0) << label;
            EXPECT_EQ(Texts(), std::vector<std::u16string>{c.message}) << label;
            EXPECT_EQ(page.focus, c.focus) << label;
            EXPECT_EQ(context_->working.bytes, before) << label << ": nothing is stored";
        }
    }
}

TEST_F(PageSettingTest, RangeMessageIsOwnedByThePageWithThePrinterAsCaption) {
    FakeDialog& page = Open();
    page.SetText(kCopiesEdit, u"11");
    page.KillActive();
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].owner, page.Window());
    EXPECT_EQ(messages_[0].caption, u"K-7Duo");
    EXPECT_EQ(messages_[0].icon, platform::MessageIcon::kError);
    EXPECT_TRUE(messages_[0].foreground);
}

// What the user chose goes into the record, and its public part follows.
TEST_F(PageSettingTest, LeavingStoresTheChoicesAndRefreshesThePublicPart) {
    FakeDialog& page = Open();
    page.Choose(kMediaList, 0);
    page.Click(kPortrait);
    page.Type(kCopiesEdit, u"3");
    page.Type(kLengthEdit, u"120");
    ASSERT_EQ(page.KillActive(), 0);
    const drv::SelfDMode& r = context_->working;
    EXPECT_EQ(r.Get(Field::PaperSize), 257);
    EXPECT_EQ(r.Get(Field::Orientation), drv::kPortrait);
    EXPECT_EQ(r.Get(Field::Copies), 3);
    EXPECT_EQ(r.Get(Field::PaperLength), 1200);
    EXPECT_EQ(r.I16(dm::kPaperSize), 257);
    EXPECT_EQ(r.I16(dm::kOrientation), drv::kPortrait);
    EXPECT_EQ(r.I16(dm::kCopies), 3);
    EXPECT_EQ(r.I16(dm::kPaperLength), 1200);
    EXPECT_EQ(r.I16(dm::kPaperWidth), 50);
    EXPECT_EQ(r.Text(dm::kFormName), u"Tube 2.5mm");
}

TEST_F(PageSettingTest, UserActionsMarkTheSheetChanged) {
    FakeDialog& page = Open();
    page.Type(kCopiesEdit, u"2");
    page.Type(kLengthEdit, u"40");
    page.Choose(kMediaList, 3);
    page.Click(kLandscape);
    EXPECT_EQ(page.changes, 4);
    // The orientation icon follows the radio buttons.
    page.Click(kPortrait);
    EXPECT_EQ(page.Control(kOrientationIcon).image->pixels, ui::RtuLoadIcon(ui::kPortraitIcon)->pixels);
    EXPECT_EQ(page.changes, 5);
    // The 4.0 system has no page-changed message.
    RunAs("4.0");
    page.Type(kCopiesEdit, u"5");
    EXPECT_EQ(page.changes, 5);
}

TEST_F(PageSettingTest, VersionOpensTheAboutDialog) {
    FakeDialog& page = Open();
    page.Click(kVersion);
    ASSERT_EQ(page.modals.size(), 1u);
    EXPECT_EQ(page.modals[0].template_id, ui::kAboutTemplate);
    EXPECT_EQ(page.modals[0].procedure, &ui::AboutProc);
}

// Without permission every control of the help map is disabled, the version button too;
// the orientation icon has no help topic and is left alone.
TEST_F(PageSettingTest, WithoutPermissionEveryHelpMapControlIsDisabled) {
    ui::SheetContext& context = NewContext(ui::kModePrompt | ui::kModeNoPermission);
    FakeDialog page = FakeDialog::PageSettingWithOptions();
    page.Init(context);
    // The help map's controls.
    for (std::int32_t id : {kMediaLabel, kMediaList, kLengthLabel, kLengthEdit, kLengthSpin, kLengthRange, kCopiesLabel,
                            kCopiesEdit, kCopiesSpin, kCopiesRange, kOrientationGroup, kLandscape, kPortrait, kVersion,
                            kList2011, kNupList, kNupLabel, kPageOrderForward, kPageOrderReverse, kPageOrderLabel,
                            kCollate, kBorder, kCustomSize})
        EXPECT_FALSE(page.Control(id).enabled) << id;
    EXPECT_TRUE(page.Control(kOrientationIcon).enabled);
    // With permission nothing is disabled.
    FakeDialog& allowed = Open();
    for (const auto& [id, control] : allowed.Controls()) EXPECT_TRUE(control.enabled) << id;
}

TEST_F(PageSettingTest, ApplyReportsOkForTheFirstPage) {
    static std::vector<std::tuple<std::int32_t, std::intptr_t, std::intptr_t>> calls;
    calls.clear();
    FakeDialog& page = Open();
    context_->callback = [](platform::sheet::SheetHandle, std::int32_t function, std::intptr_t p1,
                            std::intptr_t p2) -> std::intptr_t {
        calls.emplace_back(function, p1, p2);
        return 1;
    };
    context_->pages[0].handle = 77;
    page.Notify(dlg::kApply);
    EXPECT_EQ(calls, (std::vector<std::tuple<std::int32_t, std::intptr_t, std::intptr_t>>{
                         {platform::sheet::kSetResult, 77, platform::sheet::kResultOk}}));
}

TEST_F(PageSettingTest, HelpUsesThePagesHelpMap) {
    setenv("K7_DRIVER_DIR", "/opt/k7", 1);
    FakeDialog& page = Open();
    page.Send(dlg::Message::kHelp, kCopiesEdit);
    page.Send(dlg::Message::kContextMenu, kMediaList);
    unsetenv("K7_DRIVER_DIR");
    ASSERT_EQ(page.helps.size(), 2u);
    EXPECT_EQ(page.helps[0].file, u"/opt/k7/3/K-7.hlp");
    EXPECT_EQ(page.helps[0].command, dlg::kHelpOnControl);
    EXPECT_EQ(page.helps[0].control, kCopiesEdit);
    EXPECT_EQ(page.helps[0].map.size(), 24u);  // 23 controls and the closing empty entry
    EXPECT_EQ(page.helps[1].command, dlg::kHelpContextMenu);
    EXPECT_EQ(page.helps[1].control, kMediaList);
}

// Without the print processor's capabilities its controls are hidden and nothing of them
// is stored.
TEST_F(PageSettingTest, PrintProcessorControlsHiddenWithoutCapabilities) {
    FakeDialog& page = Open({{Field::NupPages, 4}}, FakeDialog::PageSettingWithOptions());
    for (std::int32_t id :
         {kPageOrderLabel, kPageOrderForward, kPageOrderReverse, kNupLabel, kNupList, kBorder, kCollate})
        EXPECT_FALSE(page.Shown(id)) << id;
    page.KillActive();
    EXPECT_EQ(Get(Field::NupPages), 4);
}

// The print processor lists 1, 2 and 4 pages per sheet, reverse order and 5 copies. The
// default selectors offer pages per sheet and collate but not page order.
TEST_F(PageSettingTest, PagesPerSheetAndCollateFromThePrintProcessor) {
    StorePrintProcCaps(0xB, drv::kPageOrderReverse, 5);
    FakeDialog& page = Open({{Field::Collate, 1}}, FakeDialog::PageSettingWithOptions());
    EXPECT_EQ(page.Control(kNupList).items, (std::vector<std::u16string>{u"1", u"2", u"4"}));
    EXPECT_EQ(page.ListSelection(kNupList), 0);
    EXPECT_FALSE(page.Shown(kBorder));
    EXPECT_FALSE(page.Shown(kPageOrderForward));
    EXPECT_TRUE(page.Shown(kCollate));
    EXPECT_TRUE(page.Checked(kCollate));

    // A later entry shows the border box; the first hides it and clears the option.
    page.Choose(kNupList, 2);
    EXPECT_TRUE(page.Shown(kBorder));
    page.Click(kBorder);
    page.Click(kCollate);
    EXPECT_EQ(page.changes, 3);
    ASSERT_EQ(page.KillActive(), 0);
    EXPECT_EQ(Get(Field::NupPages), 4);
    EXPECT_EQ(Get(Field::NupOption), 1);
    EXPECT_EQ(Get(Field::Collate), 0);
    EXPECT_EQ(Get(Field::BookletPrint), 0);
    page.Choose(kNupList, 0);
    EXPECT_FALSE(page.Shown(kBorder));
    EXPECT_EQ(Get(Field::NupOption), 0);
    page.KillActive();
    EXPECT_EQ(Get(Field::NupPages), 1);
}

TEST_F(PageSettingTest, ASelectedPagesPerSheetOpensWithItsBorderBox) {
    StorePrintProcCaps(0xB, 0, 1);
    FakeDialog& page = Open({{Field::NupPages, 2}, {Field::NupOption, 1}}, FakeDialog::PageSettingWithOptions());
    EXPECT_EQ(page.ListSelection(kNupList), 1);
    EXPECT_TRUE(page.Shown(kBorder));
    EXPECT_TRUE(page.Checked(kBorder));
    // A copy limit below 2 hides collate.
    EXPECT_FALSE(page.Shown(kCollate));
}

TEST_F(PageSettingTest, PageOrderWhenItsSelectorOffersIt) {
    StorePrintProcCaps(0x3, drv::kPageOrderReverse, 1);
    drv::SelfDMode stored;
    drv::UdcResetSelfDMode(stored, &printer_, u"K-7Duo");
    stored.Set(Field::PageOrderSelect, 1);
    StoreSettings(stored);
    FakeDialog& page = Open({{Field::ReversePageOrder, 1}}, FakeDialog::PageSettingWithOptions());
    EXPECT_TRUE(page.Checked(kPageOrderReverse));
    EXPECT_TRUE(page.Shown(kPageOrderLabel));
    page.Click(kPageOrderForward);
    ASSERT_EQ(page.KillActive(), 0);
    EXPECT_EQ(Get(Field::ReversePageOrder), 0);
}

}  // namespace
}  // namespace k7::test
