// CSV reading and writing rules on bytes in the code page.
#include "editor/core/csv_format.h"

#include "platform/codepage.h"

#include <algorithm>

namespace k7::editor {
namespace {

constexpr char kQuote = '"';

// Both CR and LF end a line, so a CR inside a line ends SplitCsvLine's field list there.
bool EndsLine(char c) { return c == '\r' || c == '\n'; }

// Collects a field's kept bytes: control bytes dropped, at most kCsvReadFieldLimit bytes,
// and once a character does not fit nothing more is kept.
class FieldBuilder {
public:
    void Add(std::string_view character) {
        // Once full, later characters are skipped even if they would fit, so the kept bytes are
        // always a prefix of the field.
        if (full_) return;
        // Only single-byte characters are tested here; a double-byte character is kept whole.
        if (character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x20) return;
        // For example, with 253 bytes kept, a two-byte character would make 255 > 254; it marks
        // the field full and is dropped.
        if (text_.size() + character.size() > kCsvReadFieldLimit) {
            full_ = true;
            return;
        }
        text_.append(character);
    }
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
    bool full_ = false;
};

}  // namespace

std::optional<std::string_view> CsvLineCursor::Next() {
    if (rest_.empty()) return std::nullopt;
    std::size_t lf = rest_.find('\n');
    std::string_view line = rest_.substr(0, lf);
    // A CR is dropped only before an LF; a last line without an LF keeps a trailing CR.
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    rest_.remove_prefix(lf == std::string_view::npos ? rest_.size() : lf + 1);
    return line;
}

std::size_t CsvLineCursor::Remaining() const {
    if (rest_.empty()) return 0;
    std::size_t feeds = static_cast<std::size_t>(std::count(rest_.begin(), rest_.end(), '\n'));
    // Each LF ends one line, and bytes after the last LF form one more: "a\nb" gives 2 and "a\n"
    // gives 1.
    return feeds + (rest_.back() != '\n');
}

char DetectCsvSeparator(std::string_view text) {
    std::size_t lines = 0;
    // Only the first kCsvSeparatorLines lines are searched; a TAB further on leaves the comma.
    while (lines < kCsvSeparatorLines && !text.empty()) {
        std::size_t lf = text.find('\n');
        if (text.substr(0, lf).find('\t') != std::string_view::npos) return '\t';
        ++lines;
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    }
    return ',';
}

std::vector<std::string> SplitCsvLine(std::string_view line, char separator, const platform::CodePage& cp) {
    std::vector<std::string> fields;
    std::size_t pos = 0;
    auto next_char = [&] {
        // This takes one whole character as the code page measures it, so a trail byte is never
        // compared with the separator or the quote.
        std::string_view c = line.substr(pos, cp.CharLength(line, pos));
        pos += c.size();
        return c;
    };
    auto ends_field = [&](char c) { return c == separator || EndsLine(c); };

    // A line ending in a separator gives no empty last field: "a," yields one field.
    while (pos < line.size() && !EndsLine(line[pos])) {
        FieldBuilder field;
        if (line[pos] == kQuote) {
            ++pos;
            while (pos < line.size() && !EndsLine(line[pos])) {
                if (line[pos] == kQuote) {
                    // "" inside quotes adds one '"' and stays quoted; a lone '"' leaves quoted
                    // mode, and the outer loop then adds the bytes up to the separator.
                    bool doubled = pos + 1 < line.size() && line[pos + 1] == kQuote;
                    pos += doubled ? 2 : 1;
                    if (!doubled) break;
                    field.Add("\"");
                } else {
                    field.Add(next_char());
                }
            }
        }
        while (pos < line.size() && !ends_field(line[pos])) field.Add(next_char());
        if (pos < line.size()) ++pos;  // the separator, CR or LF that ended the field
        // For example, "a""b"x,c gives the fields a"bx and c.
        fields.push_back(field.Take());
    }
    return fields;
}

std::optional<int> CsvRepeatCount(std::string_view field) {
    std::size_t pos = 0;
    while (pos < field.size() && field[pos] == ' ') ++pos;
    bool negative = false;
    // After a '-' every value is refused, so "-5" gives nullopt.
    if (pos < field.size() && (field[pos] == '+' || field[pos] == '-')) negative = field[pos++] == '-';
    long long value = 0;
    // Digits stop adding once the value passes 100. For example, "1234" stops at 123 and is
    // refused.
    for (; pos < field.size() && field[pos] >= '0' && field[pos] <= '9'; ++pos)
        if (value <= 100) value = value * 10 + (field[pos] - '0');  // past 100 the exact value no longer matters
    if (negative || value < 1 || value > 100) return std::nullopt;
    return static_cast<int>(value);
}

std::string CsvField(std::string_view text, const platform::CodePage& cp, bool* cut) {
    // PrefixWithin keeps only whole characters, so a double-byte character is never split by the
    // cut.
    std::string_view kept = text.substr(0, cp.PrefixWithin(text, kCsvWriteFieldLimit));
    *cut = kept.size() < text.size();
    bool quote = false;
    for (std::size_t i = 0; i < kept.size() && !quote;) {
        std::size_t len = cp.CharLength(kept, i);
        // Only a single-byte '"' or ',' triggers quoting; a trail byte with those values does not.
        quote = len == 1 && (kept[i] == kQuote || kept[i] == ',');
        i += len;
    }
    if (!quote) return std::string(kept);
    std::string out(1, kQuote);
    for (std::size_t i = 0; i < kept.size();) {
        std::size_t len = cp.CharLength(kept, i);
        // Each inner quote is doubled. For example, say "hi" is written as "say ""hi""" with the
        // outer quotes added.
        if (len == 1 && kept[i] == kQuote) out += kQuote;
        out.append(kept.substr(i, len));
        i += len;
    }
    out += kQuote;
    return out;
}

}  // namespace k7::editor
