// Text rows on the clipboard, read and written by the CSV rules.
#include "editor/core/page_text.h"

#include "editor/core/csv_file.h"
#include "editor/core/csv_text.h"
#include "editor/core/default_format.h"
#include "platform/codepage.h"

namespace k7::editor {

// Each page's lines go from the code page to UTF-8, with RepeatPrint in decimal; an empty span
// gives an empty string.
std::string PagesAsText(std::span<const std::unique_ptr<CPageObj>> pages, const platform::CodePage& cp) {
    std::string out;
    for (const auto& page : pages)
        out += cp.ToUtf8(page->FirstLine) + '\t' + cp.ToUtf8(page->SecondLine) + '\t' +
               std::to_string(page->RepeatPrint) + '\n';
    return out;
}

std::optional<std::vector<std::unique_ptr<CPageObj>>> PagesFromText(const CKestrelProPCDoc& doc,
                                                                     std::string_view utf8, MessageSink& messages) {
    std::optional<std::string> text = CsvTextFromBytes(utf8, CsvEncoding::Utf8, doc.CodePage(), messages);
    if (!text) return std::nullopt;
    // The rows are read into a scratch document with doc's defaults and code page, so doc itself
    // stays untouched; every page read is then taken out of it.
    CKestrelProPCDoc rows(doc.Defaults(), doc.CodePage());
    ReadCsvText(rows, *text, doc.Defaults().Get(), messages);
    return rows.TakePages(0, rows.PageCount());
}

}  // namespace k7::editor
