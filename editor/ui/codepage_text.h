// Text between the code page of the lettering and Qt's Unicode strings, at the views' edge.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace k7::platform {
class CodePage;
}

namespace k7::editor::ui {

// Code page bytes shown as Unicode; plain ASCII is the same in every supported code page.
QString FromCodePage(const platform::CodePage& cp, std::string_view bytes);
// A UTF-8 text of the string table as a QString.
QString Utf8(std::string_view text);
std::string ToUtf8(const QString& text);

}  // namespace k7::editor::ui
