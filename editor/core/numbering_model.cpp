// Numbering dialog rules and the counter values of a run.
#include "editor/core/numbering_model.h"

#include "editor/core/hex_text.h"
#include "editor/core/strings.h"
#include "platform/codepage.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <initializer_list>

namespace k7::editor {
namespace {

bool IsLetterMode(NumberingMode mode) {
    return mode == NumberingMode::UpperLetters || mode == NumberingMode::LowerLetters;
}

// Leading white space and a sign allowed; stops at the first non-digit; no digits give 0.
// Saturates instead of overflowing, since only the range matters afterwards.
int ReadDecimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min(value * 10 + (text[i] - '0'), 1LL << 31);
    return static_cast<int>(negative ? -value : std::min(value, (1LL << 31) - 1));
}

std::string Printf(const char* format, int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Fills the placeholders of a message ("%d" or "%X") in order.
std::string FillBounds(std::string_view pattern, std::initializer_list<std::string> values) {
    std::string out(pattern);
    std::size_t from = 0;
    for (const std::string& value : values) {
        // Each placeholder is taken as two characters. The search resumes after the inserted
        // value, so a '%' inside a value is not filled again. Values beyond the last placeholder
        // are dropped.
        std::size_t at = out.find('%', from);
        if (at == std::string::npos) break;
        out.replace(at, 2, value);
        from = at + value.size();
    }
    return out;
}

char LetterBase(NumberingMode mode) { return mode == NumberingMode::UpperLetters ? 'A' : 'a'; }

}  // namespace

// Any digits value other than 1 is taken as 2.
NumberingModel::NumberingModel(int digits, const platform::CodePage& cp) : digits_(digits == 1 ? 1 : 2), cp_(cp) {}

int NumberingModel::EditLimit() const {
    switch (choice_.mode) {
        case NumberingMode::Decimal:
        case NumberingMode::Hexadecimal: return digits_;
        case NumberingMode::UpperLetters:
        case NumberingMode::LowerLetters: return 1;
        case NumberingMode::None: break;
    }
    return 0;
}

int NumberingModel::RangeMax() const {
    switch (choice_.mode) {
        case NumberingMode::Decimal: return digits_ == 2 ? 99 : 9;
        case NumberingMode::Hexadecimal: return digits_ == 2 ? 0xFF : 0xF;
        case NumberingMode::UpperLetters:
        case NumberingMode::LowerLetters: return 25;
        case NumberingMode::None: break;
    }
    return 0;
}

// Numbers start at "0" with padding None. Letters start at the mode's first letter and, like no
// mode, leave padding unselected. UpdatePadding then sees equal start and end, so padding starts
// disabled.
void NumberingModel::SetMode(NumberingMode mode) {
    choice_.mode = mode;
    if (mode == NumberingMode::None) {
        choice_.start.clear();
        choice_.end.clear();
        choice_.padding = NumberingPadding::Unselected;
    } else if (IsLetterMode(mode)) {
        choice_.start = choice_.end = std::string(1, LetterBase(mode));
        choice_.padding = NumberingPadding::Unselected;
    } else {
        choice_.start = choice_.end = "0";
        choice_.padding = NumberingPadding::None;
    }
    UpdatePadding();
}

void NumberingModel::SetPadding(NumberingPadding padding) {
    // A padding given while padding is disabled is dropped, so callers must set it after the texts
    // that enable it.
    if (padding_enabled_) choice_.padding = padding;
}

void NumberingModel::UpdatePadding() {
    bool numeric = choice_.mode == NumberingMode::Decimal || choice_.mode == NumberingMode::Hexadecimal;
    // Padding is enabled only for two-digit numbers whose start and end texts differ in length.
    // For example, "5" and "12" enable it, while "10" and "12" disable it and reset padding to
    // None. Letter modes keep Unselected.
    padding_enabled_ = numeric && digits_ == 2 && choice_.start.size() != choice_.end.size();
    if (numeric && !padding_enabled_) choice_.padding = NumberingPadding::None;
}

int NumberingModel::Value(std::string_view text) const {
    switch (choice_.mode) {
        case NumberingMode::Decimal: return ReadDecimal(text);
        case NumberingMode::Hexadecimal: return ParseHexText(text, cp_);
        case NumberingMode::UpperLetters:
        case NumberingMode::LowerLetters: {
            char base = LetterBase(choice_.mode);
            // Letters read only the first byte, and a byte outside the mode's 26 letters reads as
            // 0. For example, 'c' is 2 in lower letters and 'C' is 0.
            if (text.empty() || text[0] < base || text[0] > base + 25) return 0;
            return text[0] - base;
        }
        case NumberingMode::None: break;
    }
    return 0;
}

std::string NumberingModel::TextOf(int value) const {
    switch (choice_.mode) {
        case NumberingMode::Decimal: return Printf("%d", value);
        case NumberingMode::Hexadecimal: return Printf("%X", value);
        case NumberingMode::UpperLetters:
        case NumberingMode::LowerLetters: return std::string(1, static_cast<char>(LetterBase(choice_.mode) + value));
        case NumberingMode::None: break;
    }
    return {};
}

NumberingModel::EditText NumberingModel::Normalize(std::string_view typed) const {
    // Without a mode the text is kept as typed and nothing is selected.
    if (choice_.mode == NumberingMode::None) return {std::string(typed), false};
    if (IsLetterMode(choice_.mode)) {
        std::string text(typed);
        if (choice_.mode == NumberingMode::UpperLetters) {
            text = cp_.ToUpper(text);
        } else {
            // Lower letters fold only ASCII A-Z, stepping by whole characters so the later bytes
            // of a multibyte character are not changed.
            for (std::size_t i = 0; i < text.size(); i += cp_.CharLength(text, i))
                if (text[i] >= 'A' && text[i] <= 'Z') text[i] = static_cast<char>(text[i] - 'A' + 'a');
        }
        char base = LetterBase(choice_.mode);
        // The clamp compares strings, so an empty text becomes the first letter and anything above
        // the last letter becomes the last letter.
        if (text < std::string(1, base)) text = std::string(1, base);
        if (text > std::string(1, static_cast<char>(base + 25))) text = std::string(1, static_cast<char>(base + 25));
        return {text, true};
    }
    // Numbers are read, clamped and printed again. For example, "300" with two decimal digits
    // gives "99" and an empty text gives "0". The edit stays selected when it was emptied or holds
    // one digit.
    int value = std::clamp(Value(typed), RangeMin(), RangeMax());
    return {TextOf(value), typed.empty() || digits_ == 1};
}

NumberingModel::EditText NumberingModel::Take(std::string* edit, std::string_view typed) {
    std::size_t end = 0;
    // Keeps EditLimit characters, counted by the code page. For example, "123" with a limit of 2
    // keeps "12".
    for (int n = 0; n < EditLimit() && end < typed.size(); ++n) end += cp_.CharLength(typed, end);
    EditText result = Normalize(typed.substr(0, end));
    *edit = result.text;
    UpdatePadding();
    return result;
}

NumberingModel::EditText NumberingModel::SetStart(std::string_view typed) { return Take(&choice_.start, typed); }
NumberingModel::EditText NumberingModel::SetEnd(std::string_view typed) { return Take(&choice_.end, typed); }

NumberingModel::EditText NumberingModel::Type(std::string* edit, std::string_view keys) {
    // Starts with the edit selected, so the first key replaces its text.
    EditText state{*edit, true};
    for (std::size_t i = 0; i < keys.size();) {
        // At least one byte is taken per key, so the loop always advances.
        std::string_view key = keys.substr(i, std::max<std::size_t>(cp_.CharLength(keys, i), 1));
        i += key.size();
        std::string candidate = state.select_all ? std::string(key) : state.text + std::string(key);
        // A key that would pass the limit is skipped and typing goes on. With two decimal digits,
        // "123" gives "12". With one digit, each result stays selected and is replaced by the next
        // key, so "123" gives "3". Letters behave the same way, so "abc" gives "c".
        if (static_cast<int>(cp_.CountChars(candidate)) > EditLimit()) continue;
        state = Normalize(candidate);
    }
    *edit = state.text;
    UpdatePadding();
    return state;
}

NumberingModel::EditText NumberingModel::TypeStart(std::string_view keys) { return Type(&choice_.start, keys); }
NumberingModel::EditText NumberingModel::TypeEnd(std::string_view keys) { return Type(&choice_.end, keys); }

void NumberingModel::Step(std::string* edit, int steps) {
    if (choice_.mode == NumberingMode::None) return;
    *edit = TextOf(std::clamp(Value(*edit) + steps, RangeMin(), RangeMax()));
    UpdatePadding();
}

void NumberingModel::StepStart(int steps) { Step(&choice_.start, steps); }
void NumberingModel::StepEnd(int steps) { Step(&choice_.end, steps); }

std::optional<std::string> NumberingModel::Check() const {
    using namespace text;
    switch (choice_.mode) {
        case NumberingMode::None: return std::string(kSelectNumberingMode);
        case NumberingMode::Decimal:
        case NumberingMode::Hexadecimal: {
            bool hex = choice_.mode == NumberingMode::Hexadecimal;
            const char* form = hex ? "%X" : "%d";
            // Bounds are printed in the mode's form, such as "0" and "FF" for two hex digits, and
            // fill the message's two placeholders in order.
            auto bounds = {Printf(form, RangeMin()), Printf(form, RangeMax())};
            auto outside = [&](const std::string& t) {
                int v = Value(t);
                return v < RangeMin() || v > RangeMax();
            };
            // Start is checked before end, so only the first failing edit is reported.
            if (outside(choice_.start)) return FillBounds(hex ? kStartBetweenHex : kStartBetweenDecimal, bounds);
            if (outside(choice_.end)) return FillBounds(hex ? kEndBetweenHex : kEndBetweenDecimal, bounds);
            return std::nullopt;
        }
        case NumberingMode::UpperLetters:
        case NumberingMode::LowerLetters: {
            bool upper = choice_.mode == NumberingMode::UpperLetters;
            std::string first(1, LetterBase(choice_.mode)), last(1, static_cast<char>(LetterBase(choice_.mode) + 25));
            // Letters are checked by string comparison of the whole text, so an empty text lies
            // below the first letter.
            auto outside = [&](const std::string& t) { return t < first || t > last; };
            if (outside(choice_.start)) return std::string(upper ? kStartBetweenUpper : kStartBetweenLower);
            if (outside(choice_.end)) return std::string(upper ? kEndBetweenUpper : kEndBetweenLower);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

NumberingRun::NumberingRun(const NumberingChoice& choice, const platform::CodePage& cp) : choice_(choice) {
    // The reader model is used only for its mode's reading of the texts. SetMode resets the
    // reader's own texts, which Value does not use.
    NumberingModel reader(2, cp);
    reader.SetMode(choice.mode);
    start_ = reader.Value(choice.start);
    int end = reader.Value(choice.end);
    // Letters take their direction from comparing the texts, and numbers from their values. For
    // example, decimal "7" to "3" runs 7, 6, 5, 4, 3 in 4 steps.
    ascending_ = IsLetterMode(choice.mode) ? choice.start <= choice.end : start_ <= end;
    steps_ = start_ > end ? start_ - end : end - start_;
}

std::string NumberingRun::CounterText(int value) const {
    bool hex = choice_.mode == NumberingMode::Hexadecimal;
    switch (choice_.mode) {
        case NumberingMode::Decimal:
        case NumberingMode::Hexadecimal: {
            // Zero padding prints two places, so hex 10 becomes "0A". Space padding adds a leading
            // space only to a one-character text, so 7 becomes " 7".
            if (choice_.padding == NumberingPadding::Zero) return Printf(hex ? "%02X" : "%02d", value);
            std::string t = Printf(hex ? "%X" : "%d", value);
            if (choice_.padding == NumberingPadding::Space && t.size() == 1) t.insert(t.begin(), ' ');
            return t;
        }
        case NumberingMode::UpperLetters: return std::string(1, static_cast<char>('A' + value));
        case NumberingMode::LowerLetters: return std::string(1, static_cast<char>('a' + value));
        case NumberingMode::None: break;
    }
    return {};
}

}  // namespace k7::editor
