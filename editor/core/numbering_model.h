// The Numbering dialog model: counter modes, value ranges, edit normal form, up-down steps,
// padding, OK checks, and the counter values and texts of a run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace k7::platform {
class CodePage;
}

namespace k7::editor {

// List positions of the "Mode" list; None is no selection.
enum class NumberingMode { None = -1, Decimal = 0, Hexadecimal = 1, UpperLetters = 2, LowerLetters = 3 };
// List positions of the "Padding Character" list; None is no selection.
enum class NumberingPadding { Unselected = -1, None = 0, Zero = 1, Space = 2 };

// What a closed dialog hands to the numbering command.
struct NumberingChoice {
    NumberingMode mode = NumberingMode::None;
    std::string start;
    std::string end;
    NumberingPadding padding = NumberingPadding::Unselected;
};

class NumberingModel {
public:
    // digits: how many characters the counter may take (1 or 2), from the fit test.
    NumberingModel(int digits, const platform::CodePage& cp);

    int Digits() const { return digits_; }
    const NumberingChoice& Choice() const { return choice_; }
    NumberingMode Mode() const { return choice_.mode; }
    const std::string& Start() const { return choice_.start; }
    const std::string& End() const { return choice_.end; }
    NumberingPadding Padding() const { return choice_.padding; }

    // Both edits and their up-down controls need a mode.
    bool EditsEnabled() const { return choice_.mode != NumberingMode::None; }
    bool PaddingEnabled() const { return padding_enabled_; }
    // Characters an edit accepts: the digits for numbers, 1 for letters, 0 without a mode.
    int EditLimit() const;
    // Value range of the mode, in its reading (letters 0..25).
    int RangeMin() const { return 0; }
    int RangeMax() const;

    // Resets start, end, ranges and padding for the mode.
    void SetMode(NumberingMode mode);
    void SetPadding(NumberingPadding padding);

    // An edit's text after a change: its normal form, and whether the whole text is then
    // selected (after emptying, with one digit, and for letters).
    struct EditText {
        std::string text;
        bool select_all;
    };
    EditText Normalize(std::string_view typed) const;
    // Takes what was typed into the start or end edit: cut to the edit limit, then the
    // normal form. Returns what the edit shows.
    EditText SetStart(std::string_view typed);
    EditText SetEnd(std::string_view typed);
    // Types the keys into the start or end edit one character at a time, as a user who first
    // selects the whole edit: each key replaces the selection or is added at the end, a key
    // past the edit limit is refused, and every change takes the normal form. No keys leave
    // the edit as it is.
    EditText TypeStart(std::string_view keys);
    EditText TypeEnd(std::string_view keys);
    // An up-down click on the start or end edit: steps limited to the range.
    void StepStart(int steps);
    void StepEnd(int steps);

    // OK: the first failing check's message (UTF-8), or nothing when the choice is accepted.
    std::optional<std::string> Check() const;

    // A text's value in the mode's reading.
    int Value(std::string_view text) const;

private:
    EditText Take(std::string* edit, std::string_view typed);
    EditText Type(std::string* edit, std::string_view keys);
    void Step(std::string* edit, int steps);
    void UpdatePadding();
    std::string TextOf(int value) const;

    int digits_;
    const platform::CodePage& cp_;
    NumberingChoice choice_;
    bool padding_enabled_ = false;
};

// The values and texts of a run as the numbering command produces them.
class NumberingRun {
public:
    NumberingRun(const NumberingChoice& choice, const platform::CodePage& cp);

    // Ascending when start is not above end (numbers by value, letters by byte comparison).
    bool Ascending() const { return ascending_; }
    // The absolute difference of end and start: the number of pages after the numbered one.
    int StepCount() const { return steps_; }
    int StartValue() const { return start_; }
    // The value one step on in the run's direction.
    int Next(int value) const { return ascending_ ? value + 1 : value - 1; }
    // What is inserted into the line for a value.
    std::string CounterText(int value) const;

private:
    NumberingChoice choice_;
    int start_;
    int steps_;
    bool ascending_;
};

}  // namespace k7::editor
