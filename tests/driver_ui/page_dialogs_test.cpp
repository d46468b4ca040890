// The dialogs the pages open: Custom Paper Size with its extents and messages, and About
// with the version line; and the texts the pages read and fill.
#include "driver/ui/page_text.h"
#include "platform/utf16.h"
#include "tests/driver_ui/page_fixture.h"

namespace k7::test {
namespace {

using namespace ui::custom_paper;
using drv::Field;

class CustomPaperTest : public PageTest {
protected:
    // Starts from width 60 and length 500 so tests can tell the stored values from the dialog's
    // defaults.
    FakeDialog& Open(std::uint32_t mode = ui::kModePrompt) {
        return OpenPage({{Field::CustomWidth, 60}, {Field::CustomLength, 500}}, FakeDialog::CustomPaper(), mode);
    }
};

TEST_F(CustomPaperTest, OpensWithTheCustomSizeAndItsExtents) {
    FakeDialog& d = Open();
    EXPECT_EQ(d.Text(kWidthEdit), u"60");
    // The edit limits follow the widest values: 120 needs 3 characters and 1500 needs 4.
    EXPECT_EQ(d.Control(kWidthEdit).limit, 3);
    EXPECT_EQ(std::pair(d.Control(kWidthSpin).low, d.Control(kWidthSpin).high), std::pair(40, 120));
    EXPECT_EQ(d.Text(kHeightEdit), u"500");
    EXPECT_EQ(d.Control(kHeightEdit).limit, 4);
    EXPECT_EQ(std::pair(d.Control(kHeightSpin).low, d.Control(kHeightSpin).high), std::pair(80, 1500));
    EXPECT_TRUE(d.Control(kWidthEdit).enabled);
    // With the no-permission bit the dialog still opens, but both edits are disabled.
    FakeDialog& locked = Open(ui::kModePrompt | ui::kModeNoPermission);
    EXPECT_FALSE(locked.Control(kWidthEdit).enabled);
    EXPECT_FALSE(locked.Control(kHeightEdit).enabled);
}

struct SizeCase {
    std::u16string width, height;
    std::u16string message;
    std::int32_t focus;
    std::int32_t stored_width, stored_length;
};

// The width is checked and stored first; a bad length then keeps the dialog open with the
// new width already in the record.
TEST_F(CustomPaperTest, OkChecksWidthThenLength) {
    // The messages must match the driver's text character for character.
    const std::u16string width_error = u"Custom Paper Size Error!! ( Width : min.40 - max.120 )";
    const std::u16string height_error = u"Custom Paper Size Error!! ( Hight : min.80 - max.1500 )";
    // Traced rows: width 39 or 121 fails first, even with a bad height beside it, and stores
    // nothing. Width 40 with height 79 stores 40 but keeps 500. The bounds 40×80 and 120×1500 are
    // accepted and close the dialog.
    const SizeCase cases[] = {
        {u"39", u"100", width_error, kWidthEdit, 60, 500},
        {u"121", u"79", width_error, kWidthEdit, 60, 500},
        {u"40", u"79", height_error, kHeightEdit, 40, 500},
        {u"120", u"1501", height_error, kHeightEdit, 120, 500},
        {u"40", u"80", u"", 0, 40, 80},
        {u"120", u"1500", u"", 0, 120, 1500},
    };
    for (const SizeCase& c : cases) {
        // The fixture records message boxes across rows, so each row starts empty.
        messages_.clear();
        FakeDialog& d = Open();
        d.SetText(kWidthEdit, c.width);
        d.SetText(kHeightEdit, c.height);
        d.Click(dlg::kIdOk);
        const std::string label = platform::Utf16ToUtf8(c.width + u" x " + c.height);
        EXPECT_EQ(Get(Field::CustomWidth), c.stored_width) << label;
        EXPECT_EQ(Get(Field::CustomLength), c.stored_length) << label;
        if (c.message.empty()) {
            EXPECT_EQ(d.ended, dlg::kIdOk) << label;
            EXPECT_TRUE(messages_.empty()) << label;
            // An accepted OK marks the sheet changed once.
            EXPECT_EQ(d.changes, 1) << label;
        } else {
            EXPECT_FALSE(d.ended) << label;
            EXPECT_EQ(Texts(), std::vector<std::u16string>{c.message}) << label;
            // The box is owned by the dialog and takes the device name given in NewContext as its
            // caption.
            EXPECT_EQ(messages_[0].owner, d.Window());
            EXPECT_EQ(messages_[0].caption, u"K-7Duo");
            // Focus goes back to the edit that failed.
            EXPECT_EQ(d.focus, c.focus) << label;
        }
    }
}

// Cancel does not roll back the width that an earlier failed OK already stored.
TEST_F(CustomPaperTest, CancelAfterABadLengthKeepsTheNewWidth) {
    FakeDialog& d = Open();
    d.SetText(kWidthEdit, u"90");
    d.SetText(kHeightEdit, u"5000");
    d.Click(dlg::kIdOk);
    d.Click(dlg::kIdCancel);
    EXPECT_EQ(d.ended, dlg::kIdCancel);
    EXPECT_EQ(Get(Field::CustomWidth), 90);
    EXPECT_EQ(Get(Field::CustomLength), 500);
}

// A record with no custom size yet opens at the smallest one.
TEST_F(CustomPaperTest, AnEmptyCustomSizeOpensAtTheSmallest) {
    ui::SheetContext& context = NewContext();
    FakeDialog d = FakeDialog::CustomPaper();
    // Init runs directly on a context whose record has no custom width or length set, and the
    // edits show the minimums 40 and 80.
    d.Init(context);
    EXPECT_EQ(d.Text(kWidthEdit), u"40");
    EXPECT_EQ(d.Text(kHeightEdit), u"80");
}

TEST(AboutDialog, VersionLineAndCoreVersionWithShiftAndControl) {
    // The core version line is filled only with Shift and Control both down; Shift alone leaves it
    // empty.
    for (auto [keys, core] : {std::pair{std::set<dlg::Key>{}, u""}, std::pair{std::set{dlg::Key::kShift}, u""},
                              std::pair{std::set{dlg::Key::kShift, dlg::Key::kControl}, u"Ver5.10.00"}}) {
        FakeDialog d = FakeDialog::About();
        d.keys_down = keys;
        EXPECT_EQ(d.Init(0), 1);
        EXPECT_EQ(d.Text(ui::about::kVersion), u"Version - 3.01");
        EXPECT_EQ(d.Text(ui::about::kCoreVersion), core);
    }
    FakeDialog d = FakeDialog::About();
    d.Init(0);
    d.Click(dlg::kIdOk);
    EXPECT_EQ(d.ended, dlg::kIdOk);
    // Cancel sent as a raw command message also ends the dialog with its own id.
    d.Send(dlg::Message::kCommand, dlg::kIdCancel, dlg::kClicked);
    EXPECT_EQ(d.ended, dlg::kIdCancel);
}

TEST(PageText, NumbersAreReadAsTheEditsAre) {
    // Parsing skips white space, takes one sign, then reads digits up to the first other
    // character. Empty, sign-only and "+-3" give 0; out-of-range values clamp to the 32-bit
    // limits.
    const std::pair<std::u16string, std::int32_t> cases[] = {
        {u"7", 7},           {u" 7", 7},      {u"\t+7", 7},       {u"7a", 7},
        {u"-12", -12},       {u"", 0},        {u"abc", 0},        {u"+", 0},
        {u"+-3", 0},         {u"0010", 10},   {u"99999999999", 2147483647},
        {u"-99999999999", -2147483647 - 1},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(ui::RtcStrtolW(text), value) << platform::Utf16ToUtf8(text);
}

TEST(PageText, StringsAndMessages) {
    EXPECT_EQ(ui::FillRange(ui::RtuLoadString(ui::kCopiesErrorString), 1, 10),
              u"Copies  Parameter Error!! ( min.1 - max.10 )");
    EXPECT_EQ(ui::RtuLoadString(ui::kBookletString), "Booklet");
    EXPECT_EQ(ui::RtuLoadString(1), "");
    // The high byte is the major number and the low byte a two-digit minor: 0x0A05 becomes 10.05.
    EXPECT_EQ(ui::VersionLine(u"Version", 0x0301), u"Version - 3.01");
    EXPECT_EQ(ui::VersionLine(u"Version", 0x0A05), u"Version - 10.05");
}

}  // namespace
}  // namespace k7::test
