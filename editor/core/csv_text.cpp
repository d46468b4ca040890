// Encoding and line-end rules of CSV files.
#include "editor/core/csv_text.h"

#include "editor/core/strings.h"
#include "editor/core/utf8_text.h"
#include "platform/codepage.h"

#include <algorithm>

namespace k7::editor {
namespace {

// The UTF-8 byte-order mark: ReadAsUtf8 takes it as enough to read UTF-8, CsvTextFromBytes strips
// it before checking and converting, and CsvBytesFromText writes it first.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Line number (from 1) of the byte at offset.
long long LineAt(std::string_view text, std::size_t offset) {
    // Counts the LF bytes before offset, so offset must not pass the end of text; for "a\nb" and
    // offset 2 the result is 1 + 1 = 2.
    return 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
}

// The first line that the code page cannot hold, named with its character.
std::string UnmappableMessage(std::string_view utf8, const platform::CodePage& cp) {
    // Scans line by line so that the number given is that of the first line where FirstUnmappable
    // finds a character.
    long long line = 1;
    while (!utf8.empty()) {
        std::size_t lf = utf8.find('\n');
        std::string_view ch = FirstUnmappable(utf8.substr(0, lf), cp);
        // The line number is formatted into the message first, and the character is formatted into
        // that result.
        if (!ch.empty()) return FormatMessage(FormatMessage(text::kCsvCharacterNotInCodePage, line), ch);
        if (lf == std::string_view::npos) break;
        utf8.remove_prefix(lf + 1);
        ++line;
    }
    // Reached only when no line names a character; line is then the last line scanned, or one past
    // it when the text ends in LF, and "?" stands for the character.
    return FormatMessage(FormatMessage(text::kCsvCharacterNotInCodePage, line), "?");
}

// CodePage and Utf8 decide alone; only Auto goes on to the byte tests below.
bool ReadAsUtf8(std::string_view bytes, CsvEncoding encoding) {
    switch (encoding) {
        case CsvEncoding::CodePage: return false;
        case CsvEncoding::Utf8: return true;
        case CsvEncoding::Auto: break;
    }
    if (bytes.starts_with(kUtf8Mark)) return true;
    // Text with no byte of 0x80 or more stays on the code-page path even when it would be valid
    // UTF-8, so no conversion runs for it.
    bool high = std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return high && IsValidUtf8(bytes);
}

}  // namespace

// Exact, case-sensitive names; Auto has no name here.
std::optional<CsvEncoding> CsvEncodingNamed(std::string_view name) {
    if (name == "codepage") return CsvEncoding::CodePage;
    if (name == "utf-8") return CsvEncoding::Utf8;
    return std::nullopt;
}

std::optional<std::string> CsvTextFromBytes(std::string_view bytes, CsvEncoding encoding,
                                            const platform::CodePage& cp, MessageSink& messages) {
    // A copy, so the lone-CR replacement below can change it.
    std::string text(bytes);
    // Neither UTF-8 nor any code page used here has CR as a trail byte: every CR is a line end.
    if (text.find('\n') == std::string::npos) std::replace(text.begin(), text.end(), '\r', '\n');
    // Code-page text is returned as it stands after the line-end change.
    if (!ReadAsUtf8(text, encoding)) return text;
    std::string_view utf8 = text;
    // The mark has no LF, so stripping it leaves the line numbers LineAt gives unchanged.
    if (utf8.starts_with(kUtf8Mark)) utf8.remove_prefix(kUtf8Mark.size());
    if (std::size_t bad = FirstInvalidUtf8(utf8); bad != std::string_view::npos) {
        // Under Auto this is reached only by a file that starts with the mark; under Utf8 any
        // invalid byte ends here.
        messages.Show(FormatMessage(text::kCsvNotUtf8, LineAt(utf8, bad)), MsgButtons::Ok, MsgIcon::Exclamation);
        return std::nullopt;
    }
    // nullopt means a character has no place in the code page; the message then comes from a
    // second scan of the text.
    std::optional<std::string> converted = cp.FromUtf8(utf8);
    if (!converted) messages.Show(UnmappableMessage(utf8, cp), MsgButtons::Ok, MsgIcon::Exclamation);
    return converted;
}

std::string CsvBytesFromText(std::string_view text, CsvEncoding encoding, const platform::CodePage& cp) {
    // Auto writes the code page as CodePage does.
    if (encoding != CsvEncoding::Utf8) return std::string(text);
    return std::string(kUtf8Mark) + cp.ToUtf8(text);
}

}  // namespace k7::editor
