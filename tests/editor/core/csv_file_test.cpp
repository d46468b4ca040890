// CSV import into the document and CSV export: fields by position, fitting, limits, marks, messages.
#include "editor/core/csv_file.h"
#include "editor/core/strings.h"

#include "tests/editor/core/document_fixture.h"

using namespace k7::editor;
using k7::test::BytesEqual;
using k7::test::DataPath;
using k7::test::ReadFile;
using k7::test::WriteFile;

namespace {

// two_lines sets LineCount 1, since LineCount 0 means one line. Rows takes each page's two lines
// and repeat count, and Import writes the text to in.csv and requires the import to succeed.
class CsvFile : public k7::test::DocumentTest {
protected:
    PageFormat one_line;  // the default format: one line, Continuous 1
    PageFormat two_lines = [] {
        PageFormat f;
        f.LineCount = 1;
        return f;
    }();

    struct Row {
        std::string first, second;
        int repeat;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> Rows() const {
        std::vector<Row> rows;
        for (const auto& p : doc.Pages()) rows.push_back({p->FirstLine, p->SecondLine, p->RepeatPrint});
        return rows;
    }
    void Import(std::string_view text, const PageFormat& format, LoadMode mode = LoadMode::Replace) {
        WriteFile(dir / "in.csv", text);
        ASSERT_TRUE(ImportCsv(doc, dir / "in.csv", mode, format, messages));
    }
};

TEST_F(CsvFile, FieldsAreUsedByPosition) {
    // Fields are first line, second line, repeat; further fields are ignored. The one-line format
    // drops the second fields of pages 2, 3 and 6 and reports them; repeats 0 and 101 fall back to
    // 1 while 12 stays; the empty line becomes an empty page and doubled quotes become one.
    Import("ABC\r\nABC,DEF,7\r\nABC,DEF,0\r\n\r\n\"He \"\"x\"\"\",,12,extra\r\nX,Y,101", one_line);
    EXPECT_EQ(Rows(), (std::vector<Row>{
                          {"ABC", "", 1}, {"ABC", "", 7}, {"ABC", "", 1}, {"", "", 1}, {"He \"x\"", "", 12}, {"X", "", 1}}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{
                                    "3 pages had a second line that the 1-line read format left out (pages 2, 3, 6)."});

    // The \x01 is removed from the text, so "A\x01B" imports as "AB".
    Import("ABC,DEF,7\nA\x01" "B,C\n", two_lines);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"ABC", "DEF", 7}, {"AB", "C", 1}}));
}

TEST_F(CsvFile, PagesTakeTheChosenFormat) {
    // The page takes the whole chosen format, with Reserved cleared.
    PageFormat chosen{1, 3, 2, 1, 1, 1, 60, 2, 9};
    Import("A,B\n", chosen);
    ASSERT_EQ(doc.PageCount(), 1u);
    EXPECT_EQ(doc.PageAt(0)->Format(), chosen);
    EXPECT_EQ(doc.PageAt(0)->Reserved, 0);
}

TEST_F(CsvFile, TabSeparatorFromTheThirdLineButNotTheEleventh) {
    std::string text = "a,b\nc,d\ne\tf\n";
    Import(text, two_lines);
    EXPECT_EQ(Rows()[0], (Row{"a,b", "", 1}));
    EXPECT_EQ(Rows()[2], (Row{"e", "f", 1}));

    text.clear();
    for (int i = 1; i <= 10; ++i) text += "a,b\n";
    text += "e\tf,g\n";
    Import(text, two_lines);
    EXPECT_EQ(Rows()[0], (Row{"a", "b", 1}));
    EXPECT_EQ(Rows()[10], (Row{"ef", "g", 1}));
}

TEST_F(CsvFile, LinesAreShortenedToTheSetLength) {
    // "Specify" 25 mm, "Left 3mm": 3N + 5, so six 3 mm characters fit.
    PageFormat chosen = two_lines;
    chosen.CutLength = 1;
    chosen.CutLengthVal = 25;
    chosen.Lettering = 2;
    const std::string dbcs = "\x82\xA0";
    // The seven double-byte characters are cut to six and the 300 Qs to six; the second row has
    // only one field.
    Import("ABCDEFGHIJ," + dbcs + dbcs + dbcs + dbcs + dbcs + dbcs + dbcs + ",3\n" + std::string(300, 'Q') + "\n", chosen);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"ABCDEF", dbcs + dbcs + dbcs + dbcs + dbcs + dbcs, 3}, {"QQQQQQ", "", 1}}));
}

TEST_F(CsvFile, DroppedAndShortenedLinesAreReportedWithTheirPages) {
    PageFormat short_one = one_line;  // "Specify" 20 mm: five 3 mm characters
    short_one.CutLength = 1;
    short_one.CutLengthVal = 20;
    // One page already exists, so the appended rows start at page 2.
    AddPages(1);
    // Page 2's first line is cut to five characters, page 3's empty second field is not reported,
    // and pages 4 to 10 lose their second lines: seven, of which the message lists five before
    // "...".
    std::string text = "CONTROL-CABINET-7-TERMINAL-42\nA,\nB,second\n";
    for (int i = 0; i < 6; ++i) text += "C,x\n";
    Import(text, short_one, LoadMode::Append);
    EXPECT_EQ(Rows()[1], (Row{"CONTR", "", 1}));
    EXPECT_EQ(Rows()[3], (Row{"B", "", 1}));
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_TRUE(messages.entries[0].warning);
    // Both reports share one warning entry, separated by a newline.
    EXPECT_EQ(messages.entries[0].text,
              "7 pages had a second line that the 1-line read format left out (pages 4, 5, 6, 7, 8, ...).\n"
              "1 lines were shortened to fit the set length (pages 2).");

    messages.Clear();
    Import("A,B\nC,D\n", two_lines);
    EXPECT_TRUE(messages.entries.empty());
}

TEST_F(CsvFile, SecondLinesAreFoundForTheReadFormatDialog) {
    // Any row with a non-empty second field, split by comma or tab, counts; an empty second field
    // does not.
    EXPECT_TRUE(CsvHasSecondLines("A\nB,x,3\n", cp));
    EXPECT_TRUE(CsvHasSecondLines("A\tx\n", cp));
    EXPECT_FALSE(CsvHasSecondLines("A,,3\nB\n\n", cp));
    WriteFile(dir / "two.csv", "\xEF\xBB\xBF" "A,\xE3\x81\x82\r");
    // The file form detects the encoding first; a missing file gives false.
    EXPECT_TRUE(CsvFileHasSecondLines(dir / "two.csv", CsvEncoding::Auto, cp));
    EXPECT_FALSE(CsvFileHasSecondLines(dir / "missing.csv", CsvEncoding::Auto, cp));
}

TEST_F(CsvFile, Encodings) {
    // Imported text is always held in code-page bytes: the byte-order mark is stripped, UTF-8
    // without it is still detected, bytes that are not UTF-8 are taken as code page, forcing the
    // code page keeps the mark as text, and a lone CR ends a line.
    const std::string a_sjis = "\x82\xA0", a_utf8 = "\xE3\x81\x82";  // HIRAGANA A
    struct Case {
        const char* name;
        std::string bytes;
        CsvEncoding encoding;
        std::vector<Row> rows;
    } cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF" + a_utf8 + ",x\r\nB\r\n", CsvEncoding::Auto, {{a_sjis, "x", 1}, {"B", "", 1}}},
        {"valid UTF-8 without mark", a_utf8 + "\n", CsvEncoding::Auto, {{a_sjis, "", 1}}},
        {"code page bytes", a_sjis + "\n", CsvEncoding::Auto, {{a_sjis, "", 1}}},
        {"ASCII", "A,B\n", CsvEncoding::Auto, {{"A", "B", 1}}},
        {"forced code page", "\xEF\xBB\xBF" "A\n", CsvEncoding::CodePage, {{"\xEF\xBB\xBF" "A", "", 1}}},
        {"forced UTF-8", "A\n", CsvEncoding::Utf8, {{"A", "", 1}}},
        {"lone CR", "A,1\rB,2\rC", CsvEncoding::Auto, {{"A", "1", 1}, {"B", "2", 1}, {"C", "", 1}}},
        {"lone CR in UTF-8", a_utf8 + "\r" + a_utf8 + "\r", CsvEncoding::Auto, {{a_sjis, "", 1}, {a_sjis, "", 1}}},
    };
    for (const Case& c : cases) {
        messages.Clear();
        WriteFile(dir / "enc.csv", c.bytes);
        ASSERT_TRUE(ImportCsv(doc, dir / "enc.csv", LoadMode::Replace, two_lines, messages, c.encoding)) << c.name;
        EXPECT_EQ(Rows(), c.rows) << c.name;
        EXPECT_TRUE(messages.entries.empty()) << c.name;
    }
}

TEST_F(CsvFile, UnmappableOrBrokenUtf8ImportsNothing) {
    struct Case {
        const char* name;
        std::string bytes;
        CsvEncoding encoding;
        std::string message;
    } cases[] = {
        {"character outside the code page", "A\nB\n\xC3\xA9t\xC3\xA9\n", CsvEncoding::Auto,
         "Line 3 of the CSV file holds the character \"\xC3\xA9\", which the lettering code page has no code for. "
         "Nothing was imported."},
        {"forced UTF-8 that is not", "A\r\n\x82\xA0\r\n", CsvEncoding::Utf8,
         "Line 2 of the CSV file is not valid UTF-8. Nothing was imported."},
    };
    // A failed import names the line and leaves the pages and modified flag as they were.
    for (const Case& c : cases) {
        doc.ClearPages();
        AddPages(2);
        doc.SetModifiedFlag();
        messages.Clear();
        WriteFile(dir / "bad.csv", c.bytes);
        EXPECT_FALSE(ImportCsv(doc, dir / "bad.csv", LoadMode::Append, two_lines, messages, c.encoding)) << c.name;
        EXPECT_EQ(doc.PageCount(), 2u) << c.name;
        EXPECT_TRUE(doc.IsModified()) << c.name;
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message}) << c.name;
    }
}

TEST_F(CsvFile, ExportInUtf8) {
    auto page = doc.NewPage();
    page->FirstLine = "\x82\xA0";
    doc.AppendPage(std::move(page));
    ASSERT_TRUE(ExportCsv(doc, dir / "utf8.csv", messages, CsvEncoding::Utf8));
    // UTF-8 export writes the byte-order mark, converts the text and ends the row with CRLF, after
    // an empty second field and repeat 1.
    EXPECT_EQ(ReadFile(dir / "utf8.csv"), "\xEF\xBB\xBF\xE3\x81\x82,,1\r\n");
}

TEST_F(CsvFile, ReplaceAndAppend) {
    AddPages(2);
    Import("X\n", one_line, LoadMode::Append);
    EXPECT_EQ(doc.PageCount(), 3u);
    EXPECT_EQ(doc.PageAt(2)->FirstLine, "X");
    // Replace discards the three pages before reading.
    Import("Y\n", one_line, LoadMode::Replace);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"Y", "", 1}}));
}

// Replace sets the flag by whether pages were read; Append only sets it, so nothing appended
// leaves it as it was.
TEST_F(CsvFile, ModifiedMark) {
    struct Case {
        const char* name;
        LoadMode mode;
        bool modified_before;
        std::string text;
        bool modified_after;
    } cases[] = {
        {"replace adding pages", LoadMode::Replace, false, "A\n", true},
        {"replace adding nothing", LoadMode::Replace, true, "", false},
        {"append adding pages", LoadMode::Append, false, "A\n", true},
        {"append adding nothing keeps unsaved changes marked", LoadMode::Append, true, "", true},
        {"append adding nothing to a saved document", LoadMode::Append, false, "", false},
    };
    for (const Case& c : cases) {
        doc.ClearPages();
        AddPages(1);
        doc.SetModifiedFlag(c.modified_before);
        Import(c.text, one_line, c.mode);
        EXPECT_EQ(doc.IsModified(), c.modified_after) << c.name;
    }
}

TEST_F(CsvFile, AFileThatCannotBeOpenedIsReported) {
    AddPages(2);
    doc.SetModifiedFlag();
    EXPECT_FALSE(ImportCsv(doc, dir / "missing.csv", LoadMode::Append, one_line, messages));
    EXPECT_EQ(doc.PageCount(), 2u);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{std::string(text::kUnableToOpenCsv)});

    // A directory cannot be read either; with Replace the document is left with no pages.
    EXPECT_FALSE(ImportCsv(doc, dir.Path(), LoadMode::Replace, one_line, messages));
    EXPECT_EQ(doc.PageCount(), 0u);
    EXPECT_EQ(messages.entries.size(), 2u);
}

TEST_F(CsvFile, ImportStopsAtTheLimitAndSaysSo) {
    AddPages(3998);
    // 3998 pages plus a and b reach 4000, so c, d and e, three lines, are not read.
    Import("a\nb\nc\nd\ne\n", one_line, LoadMode::Append);
    EXPECT_EQ(doc.PageCount(), 4000u);
    EXPECT_EQ(doc.PageAt(3999)->FirstLine, "b");
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_TRUE(messages.entries[0].warning);
    EXPECT_EQ(messages.entries[0].text, FormatMessage(text::kPagesNotRead, 3));
}

TEST_F(CsvFile, ExportGoldenBytesKeepsTheName) {
    auto first = doc.NewPage();
    first->FirstLine = "ABC";
    doc.AppendPage(std::move(first));
    auto second = doc.NewPage();
    second->FirstLine = "He \"x\"";
    // The export writes 1 for the first page's repeat and both fields of every page.
    second->SecondLine = "A,B";  // written whatever LineCount is
    second->RepeatPrint = 12;
    doc.AppendPage(std::move(second));
    doc.SetPathName(dir / "mine.ktd");
    doc.SetModifiedFlag();

    ASSERT_TRUE(ExportCsv(doc, dir / "out.csv", messages));
    EXPECT_TRUE(BytesEqual(ReadFile(DataPath("two_pages.csv")), ReadFile(dir / "out.csv")));
    EXPECT_EQ(doc.Title(), "mine.ktd");
    // Exporting neither renames the document nor clears its modified flag.
    EXPECT_TRUE(doc.IsModified()) << "CSV holds no formats: the document is still unsaved";
    EXPECT_TRUE(messages.entries.empty());

    // Read back with two lines: the same lettering and counts.
    CKestrelProPCDoc back(defaults, cp);
    PageFormat two = two_lines;
    ASSERT_TRUE(ImportCsv(back, dir / "out.csv", LoadMode::Replace, two, messages));
    ASSERT_EQ(back.PageCount(), 2u);
    EXPECT_EQ(back.PageAt(1)->FirstLine, "He \"x\"");
    EXPECT_EQ(back.PageAt(1)->SecondLine, "A,B");
    EXPECT_EQ(back.PageAt(1)->RepeatPrint, 12);
}

TEST_F(CsvFile, ExportRefusalsAndCutLines) {
    // No pages: the export fails and creates no file.
    EXPECT_FALSE(ExportCsv(doc, dir / "none.csv", messages));
    EXPECT_FALSE(std::filesystem::exists(dir / "none.csv"));

    AddPages(1);
    doc.SetModifiedFlag();
    WriteFile(dir / "plain", "x");
    // "plain" is a file, so nothing can be created beneath it; the messages list holds both the
    // earlier refusal and this one.
    EXPECT_FALSE(ExportCsv(doc, dir / "plain" / "out.csv", messages));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{std::string(text::kNoDataForSaving), std::string(text::kUnableToCreateFile)}));

    messages.Clear();
    doc.PageAt(0)->FirstLine = std::string(300, 'L');
    doc.PageAt(0)->SecondLine = std::string(256, 'S');
    ASSERT_TRUE(ExportCsv(doc, dir / "cut.csv", messages));
    // Each line is cut to 255 bytes, and the warning counts the two cut lines.
    EXPECT_EQ(ReadFile(dir / "cut.csv"), std::string(255, 'L') + "," + std::string(255, 'S') + ",1\r\n");
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_TRUE(messages.entries[0].warning);
    EXPECT_EQ(messages.entries[0].text, FormatMessage(text::kCsvLinesCut, 2));
}

}  // namespace
