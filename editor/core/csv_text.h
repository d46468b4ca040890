// A CSV file's bytes as text in the code page: UTF-8 recognised and converted, lone-CR line
// ends turned into LF, and the code page's own bytes for writing in either encoding.
#pragma once

#include "editor/core/messages.h"

#include <optional>
#include <string>
#include <string_view>

namespace k7::platform {
class CodePage;
}

namespace k7::editor {

// Auto reads UTF-8 when the bytes start with the UTF-8 byte-order mark, or hold a byte of
// 0x80 or more and are valid UTF-8 as a whole; anything else in the code page. Auto and
// CodePage write in the code page, Utf8 writes UTF-8 after a byte-order mark.
enum class CsvEncoding { Auto, CodePage, Utf8 };

// "codepage", "utf-8"; nullopt for anything else.
std::optional<CsvEncoding> CsvEncodingNamed(std::string_view name);

// The file's text in the code page with LF line ends where the file used lone CRs. A UTF-8
// text (read as UTF-8 by the rule above) whose character the code page cannot hold, or a text
// forced to UTF-8 that is not valid UTF-8, is refused through messages with the line and the
// character: nullopt, nothing of it is to be imported.
std::optional<std::string> CsvTextFromBytes(std::string_view bytes, CsvEncoding encoding,
                                            const platform::CodePage& cp, MessageSink& messages);

// CSV text in the code page as the file's bytes in the chosen encoding.
std::string CsvBytesFromText(std::string_view text, CsvEncoding encoding, const platform::CodePage& cp);

}  // namespace k7::editor
