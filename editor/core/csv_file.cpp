// Pages from CSV lines, and CSV lines from pages.
#include "editor/core/csv_file.h"

#include "editor/core/csv_format.h"
#include "editor/core/file_bytes.h"
#include "editor/core/length_rule.h"
#include "editor/core/strings.h"
#include "platform/atomic_file.h"

#include <optional>
#include <vector>

namespace k7::editor {

std::size_t ReadCsvText(CKestrelProPCDoc& doc, std::string_view text, const PageFormat& chosen,
                        MessageSink& messages) {
    const platform::CodePage& cp = doc.CodePage();
    char separator = DetectCsvSeparator(text);
    CsvLineCursor lines(text);
    std::size_t added = 0;
    while (!doc.IsFull()) {
        std::optional<std::string_view> line = lines.Next();
        if (!line) break;
        std::vector<std::string> fields = SplitCsvLine(*line, separator, cp);
        auto page = std::make_unique<CPageObj>(chosen);
        if (fields.size() > 0) {
            page->FirstLine = std::move(fields[0]);
            TruncateLineToFit(*page, 0, cp);
        }
        if (fields.size() > 1 && chosen.LineCount == 1) {
            page->SecondLine = std::move(fields[1]);
            TruncateLineToFit(*page, 1, cp);
        }
        if (fields.size() > 2)
            if (std::optional<int> repeat = CsvRepeatCount(fields[2])) page->RepeatPrint = *repeat;
        doc.AppendPage(std::move(page));
        ++added;
    }
    if (std::size_t left = lines.Remaining(); left > 0)
        messages.Warn(FormatMessage(text::kPagesNotRead, static_cast<long long>(left)));
    return added;
}

bool ImportCsv(CKestrelProPCDoc& doc, const std::filesystem::path& path, LoadMode mode, const PageFormat& chosen,
               MessageSink& messages) {
    if (mode == LoadMode::Replace) doc.ClearPages();
    std::optional<std::string> text = ReadFileBytes(path);
    if (!text) {
        messages.Show(text::kUnableToOpenCsv);
        return false;
    }
    std::size_t added = ReadCsvText(doc, *text, chosen, messages);
    if (added > 0)
        doc.SetModifiedFlag(true);
    else if (mode == LoadMode::Replace)
        doc.SetModifiedFlag(false);
    return true;
}

std::string CsvText(const CKestrelProPCDoc& doc, std::size_t* cut_lines) {
    const platform::CodePage& cp = doc.CodePage();
    std::string out;
    *cut_lines = 0;
    for (const auto& page : doc.Pages()) {
        bool cut_first, cut_second;
        out += CsvField(page->FirstLine, cp, &cut_first);
        out += ',';
        out += CsvField(page->SecondLine, cp, &cut_second);
        out += ',';
        out += std::to_string(page->RepeatPrint);
        out += "\r\n";
        *cut_lines += cut_first + cut_second;
    }
    return out;
}

bool ExportCsv(CKestrelProPCDoc& doc, const std::filesystem::path& path, MessageSink& messages) {
    if (doc.PageCount() == 0) {
        messages.Show(text::kNoDataForSaving);
        return false;
    }
    std::size_t cut_lines;
    std::string text = CsvText(doc, &cut_lines);
    if (!platform::WriteFileAtomically(path, text)) {
        messages.Show(text::kUnableToCreateFile);
        return false;
    }
    if (cut_lines > 0) messages.Warn(FormatMessage(text::kCsvLinesCut, static_cast<long long>(cut_lines)));
    doc.SetModifiedFlag(false);
    return true;
}

}  // namespace k7::editor
