// What every k7duo command works with: the code page, messages, the profile's default
// format, and reading a document file as the editor's Open does.
#pragma once

#include "editor/cli/cli_args.h"
#include "editor/cli/stderr_messages.h"
#include "editor/core/csv_text.h"
#include "editor/core/default_format.h"
#include "editor/core/document.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace k7::platform {
class CodePage;
}

namespace k7::cli {

struct Context {
    Context();
    const platform::CodePage& cp;
    StderrMessages messages;
    editor::DefaultFormat defaults;
    editor::CKestrelProPCDoc doc;
};

// The values of --format: "KEY=VALUE,KEY=VALUE" with the nine profile keys.
std::vector<std::pair<std::string, int>> ParseFormatOption(const std::vector<std::string>& values);

// The value of --csv-encoding (codepage or utf-8); Auto when the option is absent.
editor::CsvEncoding ParseCsvEncoding(const Args& args);

// Opens a .ktd or .csv file into ctx.doc. A CSV file is read in the encoding given (Auto
// recognises UTF-8) with the Read Format Selection dialog's values (the profile's, on
// "2 Lines" when the file has second lines, changed by format, checked as its OK button does).
// False after a message on failure; a UsageError for --format on a KTD file or a value the
// dialog would not take.
bool LoadDocument(Context& ctx, const std::filesystem::path& file,
                  const std::vector<std::pair<std::string, int>>& format,
                  editor::CsvEncoding encoding = editor::CsvEncoding::Auto);

// Text in the code page from a UTF-8 command-line text; nullopt after a message when the
// code page cannot hold a character.
std::optional<std::string> ToCodePage(Context& ctx, const std::string& utf8, const char* what);

// A text in the code page as UTF-8 between double quotes; quotes, backslashes and control
// bytes escaped.
std::string QuotedText(const platform::CodePage& cp, std::string_view bytes);

// Writes bytes to path atomically; false after a message.
bool WriteOutput(Context& ctx, const std::filesystem::path& path, std::string_view bytes);

}  // namespace k7::cli
