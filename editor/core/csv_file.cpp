// Pages from CSV lines, and CSV lines from pages.
#include "editor/core/csv_file.h"

#include "editor/core/csv_format.h"
#include "editor/core/csv_text.h"
#include "editor/core/file_bytes.h"
#include "editor/core/length_rule.h"
#include "editor/core/strings.h"
#include "platform/atomic_file.h"

#include <optional>
#include <vector>

namespace k7::editor {

namespace {

constexpr std::size_t kPagesNamed = 5;  // pages a loss report names before "..."

// Pages of an import that lost lettering, counted and the first few named.
class LossList {
public:
    void Add(std::size_t page) {
        // count_ rises on every call, but only the first kPagesNamed pages are named, joined by ",
        // ".
        if (count_++ < kPagesNamed) named_ += (named_.empty() ? "" : ", ") + std::to_string(page);
    }
    // The pattern filled with the count and the named pages; empty when nothing was lost.
    std::string Report(std::string_view pattern) const {
        if (count_ == 0) return {};
        // The pattern is filled twice, first with the count and then with the page list. Seven
        // pages numbered 3 to 9 give "3, 4, 5, 6, 7, ...".
        return FormatMessage(FormatMessage(pattern, static_cast<long long>(count_)),
                             count_ > kPagesNamed ? named_ + ", ..." : named_);
    }

private:
    std::size_t count_ = 0;
    std::string named_;
};

// Shortens a line taken from the file to fit; true when it had to.
bool Shortened(CPageObj& page, int line, const platform::CodePage& cp) {
    // Comparing sizes before and after is what tells whether the truncation removed bytes.
    std::size_t before = page.Line(line).size();
    TruncateLineToFit(page, line, cp);
    return page.Line(line).size() < before;
}

}  // namespace

std::size_t ReadCsvText(CKestrelProPCDoc& doc, std::string_view text, const PageFormat& chosen,
                        MessageSink& messages) {
    const platform::CodePage& cp = doc.CodePage();
    // The separator is chosen once for the whole text, from its first lines.
    char separator = DetectCsvSeparator(text);
    CsvLineCursor lines(text);
    std::size_t added = 0;
    LossList dropped, shortened;
    // The loop stops when the document is full, even with lines left; those lines are counted by
    // Remaining below.
    while (!doc.IsFull()) {
        std::optional<std::string_view> line = lines.Next();
        if (!line) break;
        std::vector<std::string> fields = SplitCsvLine(*line, separator, cp);
        auto page = std::make_unique<CPageObj>(chosen);
        // This is the number the page gets once appended, so in an append it continues after the
        // existing pages.
        std::size_t number = doc.PageCount() + 1;
        bool cut = false;
        if (fields.size() > 0) {
            page->FirstLine = std::move(fields[0]);
            cut = Shortened(*page, 0, cp);
        }
        // LineCount 1 means two lines. With one line, field 2 is dropped and counted only when it
        // is non-empty.
        if (fields.size() > 1 && chosen.LineCount == 1) {
            page->SecondLine = std::move(fields[1]);
            // Shortened comes first in the ||, so the second line is truncated even when the first
            // was already cut.
            cut = Shortened(*page, 1, cp) || cut;
        } else if (fields.size() > 1 && !fields[1].empty()) {
            dropped.Add(number);
        }
        if (cut) shortened.Add(number);
        if (fields.size() > 2)
            if (std::optional<int> repeat = CsvRepeatCount(fields[2])) page->RepeatPrint = *repeat;
        doc.AppendPage(std::move(page));
        ++added;
    }
    std::string losses = dropped.Report(text::kCsvSecondLinesDropped);
    // Both reports go into a single warning, one per line.
    if (std::string cut = shortened.Report(text::kCsvLinesShortened); !cut.empty())
        losses += (losses.empty() ? "" : "\n") + cut;
    if (!losses.empty()) messages.Warn(losses);
    // Remaining is non-zero only when the loop ended on a full document.
    if (std::size_t left = lines.Remaining(); left > 0)
        messages.Warn(FormatMessage(text::kPagesNotRead, static_cast<long long>(left)));
    return added;
}

bool CsvHasSecondLines(std::string_view text, const platform::CodePage& cp) {
    char separator = DetectCsvSeparator(text);
    CsvLineCursor lines(text);
    while (std::optional<std::string_view> line = lines.Next()) {
        std::vector<std::string> fields = SplitCsvLine(*line, separator, cp);
        if (fields.size() > 1 && !fields[1].empty()) return true;
    }
    return false;
}

bool CsvFileHasSecondLines(const std::filesystem::path& path, CsvEncoding encoding, const platform::CodePage& cp) {
    RecordingMessages unread;  // the import that follows reports what is wrong with the file
    std::optional<std::string> text = ReadCsvFile(path, encoding, cp, unread);
    return text && CsvHasSecondLines(*text, cp);
}

std::optional<std::string> ReadCsvFile(const std::filesystem::path& path, CsvEncoding encoding,
                                       const platform::CodePage& cp, MessageSink& messages) {
    std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes) {
        messages.Show(text::kUnableToOpenCsv);
        return std::nullopt;
    }
    return CsvTextFromBytes(*bytes, encoding, cp, messages);
}

bool ImportCsv(CKestrelProPCDoc& doc, const std::filesystem::path& path, LoadMode mode, const PageFormat& chosen,
               MessageSink& messages, CsvEncoding encoding) {
    if (mode == LoadMode::Replace) doc.ClearPages();
    std::optional<std::string> text = ReadCsvFile(path, encoding, doc.CodePage(), messages);
    if (!text) return false;
    std::size_t added = ReadCsvText(doc, *text, chosen, messages);
    // A replace that added pages calls MarkUnrecordedChange; an append sets the modified flag; a
    // replace that added nothing clears it.
    if (added > 0 && mode == LoadMode::Replace)
        doc.MarkUnrecordedChange();
    else if (added > 0)
        doc.SetModifiedFlag(true);
    else if (mode == LoadMode::Replace)
        doc.SetModifiedFlag(false);
    // The result is true even when no page was added; false comes only from a file that could not
    // be read or whose text was refused.
    return true;
}

std::string CsvText(const CKestrelProPCDoc& doc, std::size_t* cut_lines) {
    const platform::CodePage& cp = doc.CodePage();
    std::string out;
    *cut_lines = 0;
    for (const auto& page : doc.Pages()) {
        bool cut_first, cut_second;
        // The separator written is always a comma, whatever separator the import detected;
        // CsvField cuts and quotes each text field.
        out += CsvField(page->FirstLine, cp, &cut_first);
        out += ',';
        out += CsvField(page->SecondLine, cp, &cut_second);
        out += ',';
        // RepeatPrint is written as plain digits and never quoted.
        out += std::to_string(page->RepeatPrint);
        // CR LF ends every line, the last one included.
        out += "\r\n";
        *cut_lines += cut_first + cut_second;
    }
    return out;
}

bool ExportCsv(const CKestrelProPCDoc& doc, const std::filesystem::path& path, MessageSink& messages,
               CsvEncoding encoding) {
    // Nothing is written for an empty document, so any existing file at the path stays as it was.
    if (doc.PageCount() == 0) {
        messages.Show(text::kNoDataForSaving);
        return false;
    }
    std::size_t cut_lines;
    std::string text = CsvText(doc, &cut_lines);
    if (!platform::WriteFileAtomically(path, CsvBytesFromText(text, encoding, doc.CodePage()))) {
        messages.Show(text::kUnableToCreateFile);
        return false;
    }
    // The warning comes only after a successful write; the export still returns true.
    if (cut_lines > 0) messages.Warn(FormatMessage(text::kCsvLinesCut, static_cast<long long>(cut_lines)));
    return true;
}

}  // namespace k7::editor
