// The Format Setting dialog's behaviour without a window.
#include "editor/core/format_dialog.h"

#include "editor/core/default_format.h"
#include "editor/core/document.h"
#include "editor/core/length_rule.h"
#include "editor/core/strings.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace k7::editor {
namespace {

// Each list control, the format value it shows, and how many positions it has.
struct ListControl {
    // Pointers to members let Show and Read copy every list in one loop.
    int FormatControls::*control;
    std::int32_t PageFormat::*value;
    int count;
};
// count is the number of positions; Show turns a value at or beyond it, or below 0, into -1, no
// selection.
constexpr ListControl kLists[] = {
    {&FormatControls::orientation, &PageFormat::PrintDirection, 3},
    {&FormatControls::frame, &PageFormat::PrintFrame, 6},
    {&FormatControls::set_length, &PageFormat::CutLength, 2},
    {&FormatControls::alignment, &PageFormat::Lettering, 5},
    {&FormatControls::character_size, &PageFormat::CharacterSize, 6},
    {&FormatControls::character_space, &PageFormat::CharacterSpacing, 3},
    {&FormatControls::lines, &PageFormat::LineCount, 2},
};

// The OK button's selection checks, in the order they run.
struct SelectionCheck {
    // The field Ok tests with InRange, and the message shown when it fails.
    std::int32_t PageFormat::*value;
    std::string_view message;
};
// Ok runs these in order and stops at the first failure, so one message shows; RepeatPrint comes
// last with the continuous message.
constexpr SelectionCheck kSelectionChecks[] = {
    {&PageFormat::PrintDirection, text::kSelectOrientation},
    {&PageFormat::PrintFrame, text::kSelectFrame},
    {&PageFormat::CutLength, text::kSelectSetLength},
    {&PageFormat::Lettering, text::kSelectAlignment},
    {&PageFormat::CharacterSize, text::kSelectCharacterSize},
    {&PageFormat::CharacterSpacing, text::kSelectCharacterSpace},
    {&PageFormat::LineCount, text::kSelectLines},
    {&PageFormat::RepeatPrint, text::kInvalidContinuous},
};

using ListAction = bool (FormatDialogModel::*)(int);
// SetByKey's names for the list choices; CutLengthVal and RepeatPrint go to the edits instead.
constexpr std::pair<std::string_view, ListAction> kListActions[] = {
    {"PrintDirection", &FormatDialogModel::ChooseOrientation},
    {"PrintFrame", &FormatDialogModel::ChooseFrame},
    {"CharacterSize", &FormatDialogModel::ChooseCharacterSize},
    {"LineCount", &FormatDialogModel::ChooseLines},
    {"CharacterSpacing", &FormatDialogModel::ChooseCharacterSpace},
    {"CutLength", &FormatDialogModel::ChooseSetLength},
    {"Lettering", &FormatDialogModel::ChooseAlignment},
};

// Put back into an empty set-length edit by RunRules, and by Ok when the edit is not in use.
constexpr std::string_view kDefaultSetLength = "8";
// Put back into an empty continuous edit by RunRules.
constexpr std::string_view kDefaultContinuous = "1";

// Linear search of kFormatFields for the entry of member.
const FormatField& FieldOf(std::int32_t PageFormat::*member) {
    return *std::find_if(std::begin(kFormatFields), std::end(kFormatFields),
                         [member](const FormatField& f) { return f.member == member; });
}

// Both bounds are inclusive.
bool InRange(const PageFormat& values, std::int32_t PageFormat::*member) {
    const FormatField& f = FieldOf(member);
    return values.*member >= f.min && values.*member <= f.max;
}

// An edit's number; text that is not a whole number that fits reads as 0, outside every range.
std::int32_t EditNumber(std::string_view text) {
    // "12" gives 12; "12a", "" and a number too big for int32 give 0.
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Sizes 4 and 5 are the ones that turn Lines off and set it to 0.
bool IsSixMillimetre(int character_size) { return character_size == 4 || character_size == 5; }

}  // namespace

FormatDialogModel::FormatDialogModel(int mode, const PageFormat& values, DefaultFormat& defaults,
                                     const platform::CodePage& cp, const CKestrelProPCDoc* doc,
                                     std::optional<PageRange> range)
    : mode_(mode >= kModeDefaultSetting && mode <= kModeReadFormatAdd ? mode : kModeChangeFormat),
      defaults_(defaults), cp_(cp), doc_(doc), range_(range) {
    // Put in order so CheckPages can walk from first to last.
    if (range_ && range_->first > range_->last) std::swap(range_->first, range_->last);

    // The caller's values are put in order first; values a mode loads are shown as loaded.
    PageFormat shown = values;
    // Only CutLengthVal and RepeatPrint get the replacement here; the list values keep
    // out-of-range numbers and Show leaves those lists unselected.
    if (!InRange(shown, &PageFormat::CutLengthVal)) shown.CutLengthVal = FieldOf(&PageFormat::CutLengthVal).replacement;
    if (!InRange(shown, &PageFormat::RepeatPrint)) shown.RepeatPrint = FieldOf(&PageFormat::RepeatPrint).replacement;
    // lines_enabled set here is recomputed only when a character size is chosen, while RunRules at
    // the end recomputes the character-space state from the orientation shown.
    if (IsSixMillimetre(shown.CharacterSize)) {
        shown.LineCount = 0;
        controls_.lines_enabled = false;
    }
    if (shown.PrintDirection == 2) {
        shown.CharacterSpacing = 0;
        controls_.character_space_enabled = false;
    }

    // Default Setting and Open show the stored profile values without range repair, Add shows the
    // defaults in memory; all three start continuous at 1, and the two read modes lock that edit.
    switch (mode_) {
    case kModeDefaultSetting:
        controls_.apply_box_shown = true;
        shown = defaults_.ReadStored();
        shown.RepeatPrint = 1;
        break;
    case kModeReadFormatOpen:
        shown = defaults_.ReadStored();
        shown.RepeatPrint = 1;
        controls_.continuous_enabled = false;
        break;
    case kModeReadFormatAdd:
        shown = defaults_.Get();
        shown.RepeatPrint = 1;
        controls_.continuous_enabled = false;
        break;
    default:
        break;
    }
    // Show before RunRules, so empty edits and the dependent controls follow the values shown.
    Show(shown);
    RunRules();
}

std::string_view FormatDialogModel::Title() const {
    switch (mode_) {
    case kModeDefaultSetting:
        return text::kTitleDefaultSetting;
    case kModeReadFormatOpen:
    case kModeReadFormatAdd:
        return text::kTitleReadFormat;
    default:
        return text::kTitleChangeFormat;
    }
}

// A list value outside its positions shows unselected, and Ok then refuses it until the user picks
// one.
void FormatDialogModel::Show(const PageFormat& values) {
    for (const ListControl& list : kLists) {
        int v = values.*list.value;
        controls_.*list.control = v >= 0 && v < list.count ? v : -1;
    }
    controls_.set_length_text = std::to_string(values.CutLengthVal);
    controls_.continuous_text = std::to_string(values.RepeatPrint);
}

PageFormat FormatDialogModel::Read() const {
    PageFormat values;
    // An unselected list reads back as -1.
    for (const ListControl& list : kLists) values.*list.value = controls_.*list.control;
    values.CutLengthVal = EditNumber(controls_.set_length_text);
    values.RepeatPrint = EditNumber(controls_.continuous_text);
    return values;
}

// Orientation 2 disables and zeroes character space, set length 0 disables and zeroes alignment,
// and only set length 1 enables the length edit; empty edits get their defaults first.
void FormatDialogModel::RunRules() {
    FormatControls& c = controls_;
    if (c.set_length_text.empty()) c.set_length_text = kDefaultSetLength;
    if (c.continuous_text.empty()) c.continuous_text = kDefaultContinuous;
    c.character_space_enabled = c.orientation != 2;
    if (c.orientation == 2) c.character_space = 0;
    c.alignment_enabled = c.set_length != 0;
    if (c.set_length == 0) c.alignment = 0;
    c.set_length_edit_enabled = c.set_length == 1;
}

// Sizes 4 and 5 disable Lines and force it to 0; any other size enables it again.
void FormatDialogModel::RunCharacterSizeRule() {
    controls_.lines_enabled = !IsSixMillimetre(controls_.character_size);
    if (!controls_.lines_enabled) controls_.lines = 0;
}

// A disabled control or a value outside 0 to count - 1 changes nothing and gives false.
bool FormatDialogModel::Choose(int FormatControls::*control, int count, bool enabled, int value) {
    if (!enabled || value < 0 || value >= count) return false;
    controls_.*control = value;
    return true;
}

bool FormatDialogModel::ChooseOrientation(int value) {
    if (!Choose(&FormatControls::orientation, 3, true, value)) return false;
    RunRules();
    return true;
}

// The frame drives no rule, but RunRules still runs after it as after the other list changes.
bool FormatDialogModel::ChooseFrame(int value) {
    if (!Choose(&FormatControls::frame, 6, true, value)) return false;
    RunRules();
    return true;
}

bool FormatDialogModel::ChooseSetLength(int value) {
    if (!Choose(&FormatControls::set_length, 2, true, value)) return false;
    RunRules();
    return true;
}

bool FormatDialogModel::ChooseAlignment(int value) {
    // Alignment and character space change no other control, so no rules run after them.
    return Choose(&FormatControls::alignment, 5, controls_.alignment_enabled, value);
}

bool FormatDialogModel::ChooseCharacterSize(int value) {
    // RunRules first, then the size rule, which alone decides whether Lines is enabled.
    if (!Choose(&FormatControls::character_size, 6, true, value)) return false;
    RunRules();
    RunCharacterSizeRule();
    return true;
}

bool FormatDialogModel::ChooseCharacterSpace(int value) {
    return Choose(&FormatControls::character_space, 3, controls_.character_space_enabled, value);
}

bool FormatDialogModel::ChooseLines(int value) {
    if (!Choose(&FormatControls::lines, 2, controls_.lines_enabled, value)) return false;
    RunRules();
    return true;
}

// Only digits are taken; an empty text passes too, and Ok then deals with the empty edit.
bool FormatDialogModel::Edit(std::string FormatControls::*control, bool enabled, std::string_view digits) {
    if (!enabled || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    controls_.*control = digits;
    return true;
}

bool FormatDialogModel::EditSetLength(std::string_view digits) {
    return Edit(&FormatControls::set_length_text, controls_.set_length_edit_enabled, digits);
}

bool FormatDialogModel::EditContinuous(std::string_view digits) {
    return Edit(&FormatControls::continuous_text, controls_.continuous_enabled, digits);
}

// Refused when the box is hidden, which is every mode but Default Setting.
bool FormatDialogModel::TickApplyToCurrentOnly(bool ticked) {
    if (!controls_.apply_box_shown) return false;
    controls_.apply_to_current_only = ticked;
    return true;
}

bool FormatDialogModel::SetByKey(std::string_view key, int value) {
    // The number becomes text, so a negative value fails the digit test; an unknown key gives
    // false.
    if (key == "CutLengthVal") return EditSetLength(std::to_string(value));
    if (key == "RepeatPrint") return EditContinuous(std::to_string(value));
    for (const auto& [name, action] : kListActions)
        if (name == key) return (this->*action)(value);
    return false;
}

bool FormatDialogModel::CheckPages(const PageFormat& values, MessageSink& messages) {
    // The counts are reset on each call; only Change Format with a document and a range checks
    // pages.
    changeable_ = unchangeable_ = 0;
    if (mode_ != kModeChangeFormat || !doc_ || !range_) return true;
    // The walk stops at the page count even when the range goes past it, so PageAt never gives
    // nullptr here.
    for (std::size_t i = range_->first; i <= range_->last && i < doc_->PageCount(); ++i)
        ++(CanTakeFormat(*doc_->PageAt(i), values, cp_) ? changeable_ : unchangeable_);
    // All pages able passes; none able refuses with a message; a mix asks, and only Yes goes on.
    if (unchangeable_ == 0) return true;
    if (changeable_ == 0) {
        messages.Show(text::kCannotModify, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    return messages.Show(text::kSomePagesCannotChange, MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
}

bool FormatDialogModel::Ok(MessageSink& messages) {
    FormatControls& c = controls_;
    // An empty length edit is an error only when set length 1 is chosen; otherwise the default is
    // put back.
    if (c.set_length_text.empty()) {
        if (c.set_length == 1) {
            messages.Show(text::kInvalidLength);
            return false;
        }
        c.set_length_text = kDefaultSetLength;
    }
    // Continuous is checked before the lists, so an empty edit is reported first.
    if (c.continuous_text.empty()) {
        messages.Show(text::kInvalidContinuous);
        return false;
    }
    PageFormat values = Read();
    // The lists are checked before the length, as their messages ask for a selection.
    for (const SelectionCheck& check : kSelectionChecks) {
        if (!InRange(values, check.value)) {
            messages.Show(check.message);
            return false;
        }
    }
    if (values.CutLength == 1) {
        if (!InRange(values, &PageFormat::CutLengthVal)) {
            messages.Show(text::kInvalidLength);
            return false;
        }
        // With print direction 2 and a set length, the length must reach MinimumVertHorLength for
        // these values.
        if (values.PrintDirection == 2 && values.CutLengthVal < MinimumVertHorLength(values)) {
            messages.Show(text::kCannotModify);
            return false;
        }
    }
    if (!AcceptsSingleCharacter(values, cp_)) {
        messages.Show(text::kCannotModify, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    // Pages are checked last, after every check on the values themselves.
    if (!CheckPages(values, messages)) return false;

    // Default Setting updates the defaults in memory and writes the profile unless "apply to
    // current only" is ticked; Open updates memory only; Add and Change Format leave the defaults
    // alone.
    if (mode_ == kModeDefaultSetting) {
        defaults_.Set(values);
        if (!c.apply_to_current_only) defaults_.Write(values);
    } else if (mode_ == kModeReadFormatOpen) {
        defaults_.Set(values);
    }
    // values_ changes only when every check has passed.
    values_ = values;
    return true;
}

}  // namespace k7::editor
