// CSV byte rules: separator detection, field splitting, the repeat field, writing a field.
#include "editor/core/csv_format.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace k7::editor;
using k7::platform::CodePage;
using Fields = std::vector<std::string>;

namespace {

std::string Lines(int count, int tab_line) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += i == tab_line ? "A\tB\r\n" : "A,B\r\n";
    return text;
}

}  // namespace

TEST(CsvFormat, SeparatorIsTabOnlyWhenOneOfTheFirstTenLinesHoldsOne) {
    EXPECT_EQ(DetectCsvSeparator(Lines(12, 3)), '\t');
    EXPECT_EQ(DetectCsvSeparator(Lines(12, 10)), '\t');
    EXPECT_EQ(DetectCsvSeparator(Lines(12, 11)), ',');
    EXPECT_EQ(DetectCsvSeparator("A\tB"), '\t');  // a last line without LF counts
    EXPECT_EQ(DetectCsvSeparator(""), ',');
}

namespace {

// Every line of a text, checking that the count of lines left agrees at each step.
std::vector<std::string_view> AllLines(std::string_view text) {
    CsvLineCursor cursor(text);
    std::vector<std::string_view> lines;
    // Remaining must drop by exactly one on each Next, so it counts the lines not yet returned,
    // and it reaches 0 when Next gives nullopt.
    std::size_t left = cursor.Remaining();
    while (std::optional<std::string_view> line = cursor.Next()) {
        lines.push_back(*line);
        EXPECT_EQ(cursor.Remaining(), --left);
    }
    EXPECT_EQ(left, 0u);
    return lines;
}

}  // namespace

// Only LF ends a line, and only a CR directly before that LF is dropped; a lone CR stays inside
// the line, so "A\rB\r\r\n" is one line "A\rB\r". A final LF opens no extra empty line: "\n" gives
// one empty line and "" gives none.
TEST(CsvFormat, LinesInTextMode) {
    EXPECT_EQ(AllLines("A\r\nB\n\r\nC"), (std::vector<std::string_view>{"A", "B", "", "C"}));
    EXPECT_EQ(AllLines("A\rB\r\r\n"), (std::vector<std::string_view>{"A\rB\r"}));
    EXPECT_TRUE(AllLines("").empty());
    EXPECT_EQ(AllLines("\n"), (std::vector<std::string_view>{""}));
    EXPECT_EQ(AllLines("\n\n\r"), (std::vector<std::string_view>{"", "", "\r"}));
}

// Code page 1252 is single-byte, so these cases test only quoting and byte rules. A doubled quote
// inside quotes yields one quote, and an unclosed quote runs to the end of the line. In
// "\"A\rB\",C" the CR ends the quoted field, so B" is read as a second, unquoted field. Bytes
// below 0x20 are dropped but 0x7F is kept.
TEST(CsvFormat, SplittingALine) {
    CodePage latin(1252);
    struct Case {
        std::string line;
        char separator;
        Fields fields;
    } cases[] = {
        {"ABC", ',', {"ABC"}},
        {"ABC,DEF,7", ',', {"ABC", "DEF", "7"}},
        {"A,,1", ',', {"A", "", "1"}},
        {",A", ',', {"", "A"}},
        {"A,", ',', {"A"}},  // no empty last field
        {"", ',', {}},
        {"\"He \"\"x\"\"\",,12", ',', {"He \"x\"", "", "12"}},
        {"\"a,b\"c d,e", ',', {"a,bc d", "e"}},  // bytes after the closing quote are added
        {"\"a\"\"", ',', {"a\""}},
        {"\"open,to the end", ',', {"open,to the end"}},
        {"\"\",x", ',', {"", "x"}},
        {"A\rB", ',', {"A", "B"}},  // a CR inside the line ends a field and is consumed
        {"\"A\rB\",C", ',', {"A", "B\"", "C"}},
        {"A,B\tC,D", '\t', {"A,B", "C,D"}},
        {"A\tB,C", ',', {"AB", "C"}},  // a TAB that is not the separator is a control byte
        {"\x01" "A\x1F" "B\x7F", ',', {"AB\x7F"}},
    };
    // Streaming the line labels each failure with the case that produced it.
    for (const Case& c : cases) EXPECT_EQ(SplitCsvLine(c.line, c.separator, latin), c.fields) << c.line;
}

// A field keeps at most 254 bytes, and the bytes after that are skipped up to the next separator
// rather than starting a new field. With 253 bytes plus a two-byte character the total would be
// 255, so the whole character is dropped, and the B after it as well. With 252 bytes the character
// fits exactly at 254. A separator inside quotes stays in the skipped part, and control bytes are
// removed before the count is taken.
TEST(CsvFormat, FieldsKeep254BytesAndSkipTheRest) {
    CodePage sjis(932);
    const std::string a253(253, 'A'), a254(254, 'A');
    const std::string dbcs = "\x82\xA0";
    struct Case {
        const char* name;
        std::string line;
        Fields fields;
    } cases[] = {
        {"exactly 254", a254 + ",7", {a254, "7"}},
        {"over-long plain field", std::string(300, 'A') + ",7", {a254, "7"}},
        {"double-byte character across the limit", a253 + dbcs + "B,7", {a253, "7"}},
        {"double-byte character ending at the limit", std::string(252, 'A') + dbcs + "B,7",
         {std::string(252, 'A') + dbcs, "7"}},
        {"over-long quoted field with a comma", "\"" + std::string(300, 'x') + ",y\"z,5", {std::string(254, 'x'), "5"}},
        {"control bytes do not count", std::string(10, '\x02') + a254 + ",7", {a254, "7"}},
    };
    // Code page 932 decides which bytes start a two-byte character.
    for (const Case& c : cases) EXPECT_EQ(SplitCsvLine(c.line, ',', sjis), c.fields) << c.name;
}

// Leading spaces and a single plus sign are accepted, and digits are read up to the first
// non-digit ("12abc" gives 12). The value must lie in 1..100. 4294967297 is 2^32 + 1; it would
// wrap to 1 in 32 bits, but it is still rejected.
TEST(CsvFormat, RepeatCountField) {
    struct Case {
        const char* field;
        std::optional<int> count;
    } cases[] = {
        {"7", 7}, {"1", 1}, {"100", 100}, {"  12", 12}, {"+5", 5}, {" +3x", 3}, {"12abc", 12}, {"007", 7},
        {"0", std::nullopt}, {"101", std::nullopt}, {"-5", std::nullopt}, {"++3", std::nullopt},
        {"abc", std::nullopt}, {"", std::nullopt}, {"99999999999999999999", std::nullopt}, {"4294967297", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(CsvRepeatCount(c.field), c.count) << c.field;
}

// At most 255 bytes of text are kept, counted before any quotes are added: 254 commas plus "xy"
// keeps 254 commas plus "x" and is then quoted because it holds the separator. A two-byte
// character that would pass the limit is dropped whole, so 254 + 2 cuts back to 254.
TEST(CsvFormat, WritingAField) {
    CodePage sjis(932);
    const std::string dbcs = "\x82\xA0";
    struct Case {
        std::string text, written;
        bool cut;
    } cases[] = {
        {"A", "A", false},
        {"", "", false},
        {"a,b", "\"a,b\"", false},
        {"He \"x\"", "\"He \"\"x\"\"\"", false},
        {dbcs + "x", dbcs + "x", false},
        {std::string(255, 'A'), std::string(255, 'A'), false},
        {std::string(300, 'A'), std::string(255, 'A'), true},
        {std::string(254, 'A') + dbcs, std::string(254, 'A'), true},  // never split a character
        {std::string(254, ',') + "xy", "\"" + std::string(254, ',') + "x\"", true},
    };
    for (const Case& c : cases) {
        // The flag starts as the opposite of the expected value, which proves that CsvField writes
        // it in both the true and the false case.
        bool cut = !c.cut;
        EXPECT_EQ(CsvField(c.text, sjis, &cut), c.written) << c.text;
        EXPECT_EQ(cut, c.cut) << c.text;
    }
}
