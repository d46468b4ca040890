// The numbering command on a document page, for scripts.
#include "editor/core/number_command.h"

#include "editor/core/numbering_generator.h"
#include "editor/core/strings.h"
#include "platform/codepage.h"

#include <array>
#include <utility>

namespace k7::editor {
namespace {

constexpr std::array<std::pair<std::string_view, NumberingMode>, 4> kModes{{
    {"decimal", NumberingMode::Decimal},
    {"hex", NumberingMode::Hexadecimal},
    {"upper", NumberingMode::UpperLetters},
    {"lower", NumberingMode::LowerLetters},
}};
constexpr std::array<std::pair<std::string_view, NumberingPadding>, 3> kPaddings{{
    {"none", NumberingPadding::None},
    {"zero", NumberingPadding::Zero},
    {"space", NumberingPadding::Space},
}};

// Linear search with an exact, case-sensitive match on the name. For example, "hex" gives
// Hexadecimal and "Hex" gives nullopt.
template <typename T, std::size_t N>
std::optional<T> Named(const std::array<std::pair<std::string_view, T>, N>& table, std::string_view name) {
    for (const auto& [key, value] : table)
        if (key == name) return value;
    return std::nullopt;
}

}  // namespace

std::optional<NumberingMode> NumberingModeNamed(std::string_view name) { return Named(kModes, name); }
std::optional<NumberingPadding> NumberingPaddingNamed(std::string_view name) { return Named(kPaddings, name); }

NumberOutcome NumberPage(CKestrelProPCDoc& doc, const NumberRequest& request, MessageSink& messages) {
    const platform::CodePage& cp = doc.CodePage();
    if (request.page < 1 || request.page > doc.PageCount()) {
        // The inner call fills the first "%d" with the requested page, and the outer call fills
        // the next "%d" with the page count, because each call replaces only the first remaining
        // one.
        messages.Show(FormatMessage(FormatMessage(text::kNoSuchPage, static_cast<long long>(request.page)),
                                    static_cast<long long>(doc.PageCount())));
        return {};
    }
    std::size_t index = request.page - 1;
    const CPageObj& page = *doc.PageAt(index);
    if (request.line != 1 && (request.line != 2 || page.LineCount != 1)) {
        messages.Show(text::kNoSecondLine);
        return {};
    }
    int line = request.line - 1;
    const std::string& text = page.Line(line);
    std::size_t caret = 0;
    // Converts the caret from characters to a byte offset. A caret equal to the character count
    // means the line's end, and one more is refused. For "AB", at 2 gives byte 2 and at 3 shows
    // the message.
    for (std::size_t n = 0; n < request.at; ++n) {
        if (caret >= text.size()) {
            messages.Show(FormatMessage(text::kCaretBeyondLine, static_cast<long long>(cp.CountChars(text))));
            return {};
        }
        caret += cp.CharLength(text, caret);
    }
    int digits = NumberingDigits(page, line, cp);
    if (digits == 0) {
        messages.Show(text::kLengthExceeded);
        return {};
    }
    NumberingModel model(digits, cp);
    model.SetMode(request.mode);
    // This check runs before typing, because typing would refuse the extra keys and so cut the
    // text without notice. With no mode the edits are disabled and nothing is checked.
    for (auto [name, typed] : {std::pair{"START", &request.start}, std::pair{"END", &request.end}}) {
        if (cp.CountChars(*typed) <= static_cast<std::size_t>(model.EditLimit()) || !model.EditsEnabled()) continue;
        messages.Show(FormatMessage(FormatMessage(text::kNumberingTextTooLong, model.EditLimit()),
                                    std::string(name) + " \"" + cp.ToUtf8(*typed) + "\""));
        return {0, true};
    }
    // Padding is set after both texts, because whether padding is enabled depends on the lengths
    // of start and end, and SetPadding drops a choice while padding is disabled.
    model.TypeStart(request.start);
    model.TypeEnd(request.end);
    model.SetPadding(request.padding);
    if (std::optional<std::string> refusal = model.Check()) {
        messages.Show(*refusal);
        return {};
    }
    NumberingResult result = NumberDocumentPage(doc, index, line, caret, model.Choice());
    // A stopped run is still applied. The warning reports how many pages were made, and the
    // outcome carries the same count.
    if (result.Stopped())
        messages.Warn(FormatMessage(text::kNumberingStopped, static_cast<long long>(result.made)));
    return {result.made, false};
}

}  // namespace k7::editor
