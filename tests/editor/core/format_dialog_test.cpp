// The Format Setting dialog model: modes, opening, dependent controls, OK checks, page check, store.
#include "editor/core/change_format.h"
#include "editor/core/format_dialog.h"
#include "editor/core/strings.h"

#include "tests/editor/core/document_fixture.h"

#include <functional>

using namespace k7::editor;
using k7::test::WriteFile;

namespace {

// Open builds a model over the fixture's defaults, code page and document. Only the page-check
// test passes a range.
class FormatDialog : public k7::test::DocumentTest {
protected:
    FormatDialogModel Open(int mode, const PageFormat& values = PageFormat{},
                           std::optional<PageRange> range = std::nullopt) {
        return FormatDialogModel(mode, values, defaults, cp, &doc, range);
    }
    // All nine fields are -1, which the controls show as no choice made (for example frame -1 and
    // neither set-length button). Ok then asks for each one in turn.
    static PageFormat AllMixed() { return PageFormat{-1, -1, -1, -1, -1, -1, -1, -1, -1}; }
    std::vector<std::string> Texts() const { return messages.Texts(); }
    // LastText returns "" when nothing was recorded, so it never reads past an empty list.
    std::string LastText() const { return messages.entries.empty() ? "" : messages.entries.back().text; }
};

TEST_F(FormatDialog, ModesTitlesAndWhatTheyShow) {
    // The profile holds CharacterSize 9, which is outside the size list, along with RepeatPrint 50
    // and PrintFrame 2. Modes 1 and 2 show the frame from here and -1 for the size.
    WriteFile(dir / "K-7DuoPC.conf", "[Format]\nCharacterSize=9\nRepeatPrint=50\nPrintFrame=2\n");
    PageFormat app;
    app.PrintFrame = 4;
    app.RepeatPrint = 7;
    // Mode 3 shows these application defaults: frame 4 and size 3.
    defaults.Set(app);
    PageFormat caller;
    caller.PrintFrame = 1;
    caller.RepeatPrint = 3;

    // Only mode 0 shows the caller's values, frame 1 and continuous "3". Every other mode shows
    // continuous "1", even with RepeatPrint 50 in the profile and 7 in the defaults. Mode 9 is
    // unknown and falls back to mode 0.
    struct Case {
        int mode, shown_mode;
        std::string_view title;
        bool apply_box, continuous_enabled;
        int frame, character_size;
        const char* continuous;
    } cases[] = {
        {0, 0, text::kTitleChangeFormat, false, true, 1, 3, "3"},
        {1, 1, text::kTitleDefaultSetting, true, true, 2, -1, "1"},  // the profile without repair
        {2, 2, text::kTitleReadFormat, false, false, 2, -1, "1"},
        {3, 3, text::kTitleReadFormat, false, false, 4, 3, "1"},  // the application's default
        {9, 0, text::kTitleChangeFormat, false, true, 1, 3, "3"},
    };
    for (const Case& c : cases) {
        FormatDialogModel model = Open(c.mode, caller);
        const FormatControls& ctl = model.Controls();
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(model.Mode(), c.shown_mode);
        EXPECT_EQ(model.Title(), c.title);
        EXPECT_EQ(ctl.apply_box_shown, c.apply_box);
        EXPECT_EQ(ctl.continuous_enabled, c.continuous_enabled);
        EXPECT_EQ(ctl.frame, c.frame);
        EXPECT_EQ(ctl.character_size, c.character_size);
        EXPECT_EQ(ctl.continuous_text, c.continuous);
        // The editing calls report whether the control takes input. EditContinuous succeeds only
        // where the continuous edit is enabled, and the tick succeeds only where the apply box is
        // shown, which is mode 1 alone.
        EXPECT_EQ(model.EditContinuous("5"), c.continuous_enabled);
        EXPECT_EQ(model.TickApplyToCurrentOnly(true), c.apply_box);
    }
}

// The caller's values are brought into line. Orientation 2 forces character space to 0 and
// disables it, and size 4 forces lines to 0 and disables them. Values loaded from the profile in
// mode 1 are shown as stored, so CutLengthVal 3 appears as "3".
TEST_F(FormatDialog, CallerValuesArePutInOrderButLoadedValuesAreNot) {
    PageFormat caller = AllMixed();
    caller.PrintDirection = 2;
    caller.CharacterSpacing = 2;
    caller.CharacterSize = 4;
    caller.LineCount = 1;
    caller.RepeatPrint = 0;
    const FormatControls ctl = Open(0, caller).Controls();
    EXPECT_EQ(ctl.orientation, 2);
    EXPECT_EQ(ctl.character_space, 0);
    EXPECT_FALSE(ctl.character_space_enabled);
    EXPECT_EQ(ctl.lines, 0);
    EXPECT_FALSE(ctl.lines_enabled);
    // A mixed CutLengthVal shows "8" in the set-length edit, and a RepeatPrint of 0 shows "1".
    EXPECT_EQ(ctl.set_length_text, "8");
    EXPECT_EQ(ctl.continuous_text, "1");
    EXPECT_EQ(ctl.frame, -1);
    EXPECT_EQ(ctl.set_length, -1);  // neither radio button
    EXPECT_FALSE(ctl.set_length_edit_enabled);
    // Alignment stays enabled while the set-length choice is still mixed.
    EXPECT_TRUE(ctl.alignment_enabled);

    WriteFile(dir / "K-7DuoPC.conf", "[Format]\nCutLengthVal=3\nCutLength=1\n");
    EXPECT_EQ(Open(1).Controls().set_length_text, "3");
}

TEST_F(FormatDialog, DependentControls) {
    PageFormat two_lines;
    two_lines.LineCount = 1;
    FormatDialogModel model = Open(0, two_lines);
    const FormatControls& ctl = model.Controls();

    // Size 4 forces one line and locks the lines control. Going back to size 3 unlocks it but
    // keeps the forced 0.
    ASSERT_TRUE(model.ChooseCharacterSize(4));  // "6mm Half"
    EXPECT_EQ(ctl.lines, 0);
    EXPECT_FALSE(ctl.lines_enabled);
    EXPECT_FALSE(model.ChooseLines(1));
    ASSERT_TRUE(model.ChooseCharacterSize(3));
    EXPECT_TRUE(ctl.lines_enabled);
    EXPECT_EQ(ctl.lines, 0);

    // Orientation 2 resets character space to 0 and refuses any other space until orientation
    // returns to 1.
    ASSERT_TRUE(model.ChooseCharacterSpace(2));
    ASSERT_TRUE(model.ChooseOrientation(2));
    EXPECT_EQ(ctl.character_space, 0);
    EXPECT_FALSE(model.ChooseCharacterSpace(1));
    ASSERT_TRUE(model.ChooseOrientation(1));
    EXPECT_TRUE(model.ChooseCharacterSpace(1));

    // Alignment and the set-length edit are enabled only with set length 1. Going back to 0 resets
    // alignment to 0 and disables both, while keeping the typed text.
    EXPECT_FALSE(ctl.alignment_enabled);  // "Automatic"
    EXPECT_FALSE(model.EditSetLength("20"));
    ASSERT_TRUE(model.ChooseSetLength(1));
    EXPECT_TRUE(ctl.set_length_edit_enabled);
    EXPECT_TRUE(model.ChooseAlignment(2));
    EXPECT_TRUE(model.EditSetLength("20"));
    ASSERT_TRUE(model.ChooseSetLength(0));
    EXPECT_EQ(ctl.alignment, 0);
    EXPECT_FALSE(ctl.alignment_enabled);
    EXPECT_FALSE(ctl.set_length_edit_enabled);
    EXPECT_EQ(ctl.set_length_text, "20");  // kept for a later "Specify"

    // Out-of-range indexes such as frame 6 and orientation -1 are refused, and so is non-digit
    // text. An empty continuous edit is accepted but refilled with "1" on the next rule run.
    EXPECT_FALSE(model.ChooseFrame(6));
    EXPECT_FALSE(model.ChooseOrientation(-1));
    EXPECT_FALSE(model.EditContinuous("1a"));
    EXPECT_TRUE(model.EditContinuous(""));
    ASSERT_TRUE(model.ChooseFrame(3));  // any rule run fills an empty edit
    EXPECT_EQ(ctl.continuous_text, "1");
}

// An empty set-length edit under "Specify" fails Ok with kInvalidLength. Switching to "Automatic"
// refills it with "8", so the stored CutLengthVal becomes 8.
TEST_F(FormatDialog, EmptyEdits) {
    FormatDialogModel model = Open(0);
    ASSERT_TRUE(model.ChooseSetLength(1));
    ASSERT_TRUE(model.EditSetLength(""));
    EXPECT_FALSE(model.Ok(messages));
    EXPECT_EQ(LastText(), text::kInvalidLength);
    ASSERT_TRUE(model.ChooseSetLength(0));
    EXPECT_EQ(model.Controls().set_length_text, "8");
    ASSERT_TRUE(model.EditContinuous(""));
    EXPECT_FALSE(model.Ok(messages));
    EXPECT_EQ(LastText(), text::kInvalidContinuous);
    ASSERT_TRUE(model.EditContinuous("2"));
    EXPECT_TRUE(model.Ok(messages));
    EXPECT_EQ(model.Values().CutLengthVal, 8);
    EXPECT_EQ(model.Values().RepeatPrint, 2);
}

// Ok stops at the first problem and records one message. The order is orientation, frame, set
// length, alignment, size, space, lines, then continuous (1 to 100, so 0 and 101 fail), then
// length (8 to 150). The 11-digit length, too large for 32 bits, is refused rather than wrapped.
TEST_F(FormatDialog, OkChecksRunInOrder) {
    FormatDialogModel model = Open(0, AllMixed());
    // Each step fixes the value the previous message asked for.
    std::vector<std::pair<std::function<bool()>, std::string_view>> steps = {
        {[] { return true; }, text::kSelectOrientation},
        {[&] { return model.ChooseOrientation(0); }, text::kSelectFrame},
        {[&] { return model.ChooseFrame(0); }, text::kSelectSetLength},
        {[&] { return model.ChooseSetLength(1); }, text::kSelectAlignment},
        {[&] { return model.ChooseAlignment(1); }, text::kSelectCharacterSize},
        {[&] { return model.ChooseCharacterSize(3); }, text::kSelectCharacterSpace},
        {[&] { return model.ChooseCharacterSpace(0); }, text::kSelectLines},
        {[&] { return model.ChooseLines(0) && model.EditContinuous("0"); }, text::kInvalidContinuous},
        {[&] { return model.EditContinuous("101"); }, text::kInvalidContinuous},
        {[&] { return model.EditContinuous("100") && model.EditSetLength("7"); }, text::kInvalidLength},
        {[&] { return model.EditSetLength("151"); }, text::kInvalidLength},
        {[&] { return model.EditSetLength("99999999999"); }, text::kInvalidLength},
    };
    for (const auto& [act, message] : steps) {
        ASSERT_TRUE(act());
        // Clearing before each Ok leaves only that call's message to compare.
        messages.Clear();
        EXPECT_FALSE(model.Ok(messages));
        EXPECT_EQ(Texts(), std::vector<std::string>{std::string(message)});
        // None of these selection or range messages carries an icon.
        EXPECT_EQ(messages.entries[0].icon, MsgIcon::None);
    }
    ASSERT_TRUE(model.EditSetLength("40"));
    EXPECT_TRUE(model.Ok(messages));
    // The field order is orientation, frame, size, lines, space, set-length choice, length,
    // alignment, continuous, so 40 and 100 are the typed edits.
    EXPECT_EQ(model.Values(), (PageFormat{0, 0, 3, 0, 0, 1, 40, 1, 100}));
}

// Two kinds of length failure share kCannotModify and differ by icon. The minimum-length check has
// no icon, while a page whose text cannot fit the length gets Exclamation. Adding 1 mm to each
// failing case makes it pass.
TEST_F(FormatDialog, LengthAndFormatChecks) {
    // "Vert/Hor char", "3mm Norm", "2 Lines", "Centered", a frame: at least 3*2 + 3 + 2 + 2 = 13 mm.
    PageFormat vert_hor{2, 1, 3, 1, 0, 1, 12, 0, 1};
    struct Case {
        const char* name;
        PageFormat values;
        bool ok;
        MsgIcon icon;
    } cases[] = {
        {"vert/hor 12 mm", vert_hor, false, MsgIcon::None},
        {"vert/hor 13 mm", [&] { PageFormat f = vert_hor; f.CutLengthVal = 13; return f; }(), true, MsgIcon::None},
        {"a single 1 does not fit 8 mm with a 5 mm margin and a frame", PageFormat{0, 1, 3, 0, 0, 1, 8, 4, 1}, false,
         MsgIcon::Exclamation},
        {"the same at 13 mm", PageFormat{0, 1, 3, 0, 0, 1, 13, 4, 1}, true, MsgIcon::None},
    };
    for (const Case& c : cases) {
        messages.Clear();
        FormatDialogModel model = Open(0, c.values);
        EXPECT_EQ(model.Ok(messages), c.ok) << c.name;
        if (!c.ok) {
            EXPECT_EQ(Texts(), std::vector<std::string>{std::string(text::kCannotModify)}) << c.name;
            EXPECT_EQ(messages.entries[0].icon, c.icon) << c.name;
        }
    }
}

// Reloading the defaults replaces the out-of-list size 9 with 3. Mode 1 reads the raw profile
// instead, so it shows -1 and Ok asks for a size until one is chosen.
TEST_F(FormatDialog, DefaultSettingRefusesAStoredSizeOutsideTheList) {
    WriteFile(dir / "K-7DuoPC.conf", "[Format]\nCharacterSize=9\n");
    defaults.Reload();
    EXPECT_EQ(defaults.Get().CharacterSize, 3);
    FormatDialogModel model = Open(1);
    EXPECT_EQ(model.Controls().character_size, -1);
    EXPECT_FALSE(model.Ok(messages));
    EXPECT_EQ(LastText(), text::kSelectCharacterSize);
    ASSERT_TRUE(model.ChooseCharacterSize(2));
    EXPECT_TRUE(model.Ok(messages));
}

TEST_F(FormatDialog, PageCheckCountsAndAsks) {
    // Two-line pages in "2mm Half"; the middle one's 100-character SecondLine cannot take "3mm Norm".
    PageFormat small{0, 0, 0, 1, 0, 0, 8, 0, 1};
    for (std::string second : {std::string("B"), std::string(100, 'L'), std::string("D")}) {
        auto page = std::make_unique<CPageObj>(small);
        page->FirstLine = "A";
        page->SecondLine = second;
        doc.AppendPage(std::move(page));
    }
    // PageRange{2, 0} spans all three pages, while {1, 1} below is the middle page alone.
    const PageRange all{2, 0};
    FormatDialogModel model = Open(0, SelectionFormat(doc, all), all);
    ASSERT_TRUE(model.ChooseCharacterSize(3));

    // Answering No to the single Yes/No question makes Ok fail. Answering Yes makes it succeed
    // with 2 changeable pages and 1 unchangeable.
    messages.answers = {MsgAnswer::No};
    EXPECT_FALSE(model.Ok(messages));
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].text, text::kSomePagesCannotChange);
    EXPECT_EQ(messages.entries[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages.entries[0].icon, MsgIcon::Question);

    messages.answers = {MsgAnswer::Yes};
    ASSERT_TRUE(model.Ok(messages));
    EXPECT_EQ(model.ChangeablePages(), 2u);
    EXPECT_EQ(model.UnchangeablePages(), 1u);
    // ApplyFormatToPages changes only the pages that can take the format and returns their count,
    // so the middle page keeps size 0.
    EXPECT_EQ(ApplyFormatToPages(doc, all, model.Values()), 2u);
    EXPECT_EQ(doc.PageAt(0)->CharacterSize, 3);
    EXPECT_EQ(doc.PageAt(1)->CharacterSize, 0);
    EXPECT_EQ(doc.PageAt(2)->CharacterSize, 3);

    messages.Clear();
    // When no page in the range can change, there is no question: Ok fails at once with
    // kCannotModify and Exclamation.
    FormatDialogModel only_middle = Open(0, doc.PageAt(1)->Format(), PageRange{1, 1});
    ASSERT_TRUE(only_middle.ChooseCharacterSize(3));
    EXPECT_FALSE(only_middle.Ok(messages));
    EXPECT_EQ(Texts(), std::vector<std::string>{std::string(text::kCannotModify)});
    EXPECT_EQ(messages.entries[0].icon, MsgIcon::Exclamation);

    messages.Clear();
    FormatDialogModel empty_row = Open(0, doc.PageAt(1)->Format());  // no range: no page check
    ASSERT_TRUE(empty_row.ChooseCharacterSize(3));
    EXPECT_TRUE(empty_row.Ok(messages));
    EXPECT_TRUE(messages.entries.empty());
}

// Modes 0 and 3 store nothing. Mode 1 updates the defaults and writes the profile unless "apply to
// current only" is ticked. Mode 2 updates the defaults only.
TEST_F(FormatDialog, StoreByMode) {
    const PageFormat app = defaults.Get();
    struct Case {
        int mode;
        bool tick;
        bool stores_default, writes_profile;
    } cases[] = {
        {0, false, false, false}, {1, false, true, true}, {1, true, true, false}, {2, false, true, false},
        {3, false, false, false},
    };
    for (const Case& c : cases) {
        // The trace reads as mode times ten plus tick; for example, 11 is mode 1 ticked.
        SCOPED_TRACE(c.mode * 10 + c.tick);
        // Removing the profile and resetting the defaults keeps one case's store from leaking into
        // the next.
        std::filesystem::remove(profile.File());
        defaults.Set(app);
        FormatDialogModel model = Open(c.mode);
        ASSERT_TRUE(model.ChooseCharacterSize(1));
        ASSERT_TRUE(model.ChooseFrame(5));
        if (c.tick) {
            ASSERT_TRUE(model.TickApplyToCurrentOnly(true));
        }
        ASSERT_TRUE(model.Ok(messages));
        PageFormat chosen = app;
        chosen.CharacterSize = 1;
        chosen.PrintFrame = 5;
        EXPECT_EQ(model.Values(), chosen);
        EXPECT_EQ(defaults.Get(), c.stores_default ? chosen : app);
        EXPECT_EQ(std::filesystem::exists(profile.File()), c.writes_profile);
        if (c.writes_profile) {
            // The profile read back must hold exactly the chosen values.
            EXPECT_EQ(ReadProfileFormat(profile), chosen);
        }
    }
}

// SetByKey follows the same rules as the controls: a disabled control, an out-of-list value, a
// negative length or an unknown key returns false. Enabling "Specify" with CutLength 1 first lets
// CutLengthVal 20 through.
TEST_F(FormatDialog, ValuesByProfileKey) {
    FormatDialogModel model = Open(2);
    EXPECT_TRUE(model.SetByKey("LineCount", 1));
    EXPECT_FALSE(model.SetByKey("RepeatPrint", 5));  // Continuous is fixed in this mode
    EXPECT_FALSE(model.SetByKey("CutLengthVal", 20));  // the edit is off with "Automatic"
    EXPECT_TRUE(model.SetByKey("CutLength", 1));
    EXPECT_TRUE(model.SetByKey("CutLengthVal", 20));
    EXPECT_FALSE(model.SetByKey("CutLengthVal", -20));
    EXPECT_FALSE(model.SetByKey("CharacterSize", 9));
    EXPECT_FALSE(model.SetByKey("Bogus", 1));
    ASSERT_TRUE(model.Ok(messages));
    EXPECT_EQ(model.Values(), (PageFormat{0, 0, 3, 1, 0, 1, 20, 0, 1}));
}

}  // namespace
