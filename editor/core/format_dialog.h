// Toolkit-free model of the Format Setting dialog: its four modes, the controls and their
// dependent rules, the OK checks in order, the page check and the store by mode.
#pragma once

#include "editor/core/change_format.h"
#include "editor/core/messages.h"
#include "editor/core/page.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace k7::platform {
class CodePage;
}

namespace k7::editor {

class CKestrelProPCDoc;
class DefaultFormat;

enum FormatDialogMode : int {
    kModeChangeFormat = 0,    // Page Setting: the selected pages or a new page
    kModeDefaultSetting = 1,  // the application's default format, and the profile
    kModeReadFormatOpen = 2,  // CSV Open: becomes the default format
    kModeReadFormatAdd = 3,   // CSV Add: only the imported pages' format
};

// What the controls hold. A list or the radio group without a selection holds -1; the two
// edits hold their text.
struct FormatControls {
    int orientation = -1;      // PrintDirection
    int frame = -1;            // PrintFrame
    int set_length = -1;       // CutLength: 0 "Automatic", 1 "Specify"
    std::string set_length_text;  // CutLengthVal
    int alignment = -1;        // Lettering
    int character_size = -1;   // CharacterSize
    int character_space = -1;  // CharacterSpacing
    int lines = -1;            // LineCount
    std::string continuous_text;  // RepeatPrint
    bool apply_to_current_only = false;

    bool lines_enabled = true;
    bool character_space_enabled = true;
    bool alignment_enabled = true;
    bool set_length_edit_enabled = false;
    bool continuous_enabled = true;
    bool apply_box_shown = false;  // "Apply to current document only.", mode 1 only
};

class FormatDialogModel {
public:
    // Opens the dialog. `values` are the caller's: for mode 0 the selection's common values
    // (SelectionFormat) or the default format on the empty row; modes 1 to 3 then load their
    // own values. `range` gives mode 0 the selected pages of `doc` for the page check. A mode
    // other than 1 to 3 acts as mode 0.
    FormatDialogModel(int mode, const PageFormat& values, DefaultFormat& defaults, const platform::CodePage& cp,
                      const CKestrelProPCDoc* doc = nullptr, std::optional<PageRange> range = std::nullopt);

    int Mode() const { return mode_; }
    std::string_view Title() const;
    const FormatControls& Controls() const { return controls_; }

    // The user's actions. Each returns false and changes nothing when the control is disabled
    // or hidden, the value is not a position of its list, or an edit text holds a non-digit.
    bool ChooseOrientation(int value);
    bool ChooseFrame(int value);
    bool ChooseSetLength(int value);
    bool ChooseAlignment(int value);
    bool ChooseCharacterSize(int value);
    bool ChooseCharacterSpace(int value);
    bool ChooseLines(int value);
    bool EditSetLength(std::string_view digits);
    bool EditContinuous(std::string_view digits);
    bool TickApplyToCurrentOnly(bool ticked);
    // The action for a profile key ("CutLengthVal" and "RepeatPrint" type the number into their
    // edit); false for an unknown key or a refused action.
    bool SetByKey(std::string_view key, int value);

    // The OK button: every check in order, the first failing one shown through `messages`; on
    // success the values are stored by mode. False keeps the dialog open as the user left it.
    bool Ok(MessageSink& messages);

    // After a successful Ok: the nine values and the page check's two counts.
    const PageFormat& Values() const { return values_; }
    std::size_t ChangeablePages() const { return changeable_; }
    std::size_t UnchangeablePages() const { return unchangeable_; }

private:
    void Show(const PageFormat& values);
    PageFormat Read() const;
    void RunRules();
    void RunCharacterSizeRule();
    bool Choose(int FormatControls::*control, int count, bool enabled, int value);
    bool Edit(std::string FormatControls::*control, bool enabled, std::string_view digits);
    bool CheckPages(const PageFormat& values, MessageSink& messages);

    int mode_;
    DefaultFormat& defaults_;
    const platform::CodePage& cp_;
    const CKestrelProPCDoc* doc_;
    std::optional<PageRange> range_;
    FormatControls controls_;
    PageFormat values_;
    std::size_t changeable_ = 0, unchangeable_ = 0;
};

}  // namespace k7::editor
