// Code page and UTF-8 conversions for the views.
#include "editor/ui/codepage_text.h"

#include "platform/codepage.h"

#include <algorithm>

namespace k7::editor::ui {

QString FromCodePage(const platform::CodePage& cp, std::string_view bytes) {
    // All-ASCII input, empty included, skips the code page: Latin-1 decoding gives the same
    // characters for bytes below 0x80.
    bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return Utf8(cp.ToUtf8(bytes));
}

// The size is passed explicitly, so embedded null bytes are kept.
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// toStdString encodes as UTF-8.
std::string ToUtf8(const QString& text) { return text.toStdString(); }

}  // namespace k7::editor::ui
