// CSV byte rules: separator detection, splitting a line into fields, the repeat field,
// and writing a field with its cut and quoting.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace k7::platform {
class CodePage;
}

namespace k7::editor {

inline constexpr std::size_t kCsvSeparatorLines = 10;  // lines looked at for a TAB
inline constexpr std::size_t kCsvReadFieldLimit = 254;  // bytes a field keeps when read
inline constexpr std::size_t kCsvWriteFieldLimit = 255;  // bytes a text field keeps when written

// Walks the lines of a text read in text mode: each runs up to the next LF, a CR right before
// the LF is dropped, and a last line without LF counts. An empty text has no lines. Lines are
// taken one at a time so that a huge file costs no index of its lines.
class CsvLineCursor {
public:
    explicit CsvLineCursor(std::string_view text) : rest_(text) {}
    // The next line, or nullopt after the last one.
    std::optional<std::string_view> Next();
    // How many lines are left.
    std::size_t Remaining() const;

private:
    std::string_view rest_;
};

// TAB when any of the first ten lines holds a TAB byte, else ",".
char DetectCsvSeparator(std::string_view text);

// The fields of one line:
// - a field starting at the end, at CR or at LF ends the line (no empty last field);
// - a field starting with '"' is quoted: "" gives '"', a lone '"' closes it, CR or LF ends it;
//   the bytes after the closing quote up to the next separator, CR, LF or end are added;
// - any other field runs to the next separator, CR, LF or end; that byte is consumed;
// - a double-byte character is taken whole, its trail byte never ends or quotes a field;
// - a field keeps at most 254 bytes without splitting a character, the rest of an over-long
//   field is skipped up to the byte that ends it;
// - control bytes (below 0x20) are dropped, so they never reach a page's lines.
std::vector<std::string> SplitCsvLine(std::string_view line, char separator, const platform::CodePage& cp);

// The third field as a repeat count: leading spaces, one sign, decimal digits up to the first
// other byte (no digits give 0). The count when it is 1 to 100, else nullopt (overflow included).
std::optional<int> CsvRepeatCount(std::string_view field);

// One text field as written: cut to 255 bytes without splitting a character, then put
// between double quotes (inner quotes doubled) when it holds a '"' or ','. *cut tells
// whether the cut removed bytes.
std::string CsvField(std::string_view text, const platform::CodePage& cp, bool* cut);

}  // namespace k7::editor
