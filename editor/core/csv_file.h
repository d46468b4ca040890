// CSV import into the document and CSV export of it.
#pragma once

#include "editor/core/csv_text.h"
#include "editor/core/document.h"
#include "editor/core/messages.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace k7::editor {

// Appends one page per line of text while the document has room: each page is the chosen
// format with empty lines, field 1 as FirstLine, field 2 as SecondLine only with two lines,
// field 3 as RepeatPrint when it is 1 to 100; each line taken is shortened until it fits.
// Lines beyond the page limit, second lines a 1-line format leaves out and lines shortened
// are reported as warnings (the pages named). Returns the pages added.
std::size_t ReadCsvText(CKestrelProPCDoc& doc, std::string_view text, const PageFormat& chosen,
                        MessageSink& messages);

// Whether any line of the text has a non-empty second field.
bool CsvHasSecondLines(std::string_view text, const platform::CodePage& cp);

// The same for a file; false for a file that cannot be read.
bool CsvFileHasSecondLines(const std::filesystem::path& path, CsvEncoding encoding, const platform::CodePage& cp);

// A CSV file's text in the code page (see CsvTextFromBytes); nullopt after "Unable to open
// file." or a refusal of its encoding.
std::optional<std::string> ReadCsvFile(const std::filesystem::path& path, CsvEncoding encoding,
                                       const platform::CodePage& cp, MessageSink& messages);

// CSV import; `chosen` holds the Read Format dialog's nine values. Replace empties the
// document first (the Open of a CSV file starts a new document and runs the dialog before
// this). A file that cannot be opened or whose text is refused adds nothing. The document is
// marked modified when pages were added; otherwise a replace clears the mark and an append
// leaves it.
bool ImportCsv(CKestrelProPCDoc& doc, const std::filesystem::path& path, LoadMode mode, const PageFormat& chosen,
               MessageSink& messages, CsvEncoding encoding = CsvEncoding::Auto);

// The document as CSV text: one line per page, FirstLine, SecondLine, RepeatPrint, CR LF.
// *cut_lines counts the lines of lettering cut to 255 bytes.
std::string CsvText(const CKestrelProPCDoc& doc, std::size_t* cut_lines);

// CSV export: "No data for saving is input." for a document without pages; the file is
// replaced atomically, "Unable to create file." when that fails. Cut lines are reported as a
// warning. The name, title and modified mark stay: CSV does not hold the pages' formats, so
// the document is not saved by an export.
bool ExportCsv(const CKestrelProPCDoc& doc, const std::filesystem::path& path, MessageSink& messages,
               CsvEncoding encoding = CsvEncoding::CodePage);

}  // namespace k7::editor
