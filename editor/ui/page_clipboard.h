// The system clipboard for the page commands: the page payload under a MIME type named after
// the private format, and the plain text test of the line editors' Paste.
#pragma once

#include "editor/core/view_port.h"

#include <QString>

namespace k7::editor::ui {

inline const QString kPageMimeType = QStringLiteral("application/x-KestrelProPCPageData");

class QtPageClipboard : public PageClipboard {
public:
    ClipboardResult PutPages(std::string payload, std::string text) override;
    std::optional<std::string> Pages() const override;
    bool HasPages() const override;
    bool HasText() const override;
    std::optional<std::string> Text() const override;
};

}  // namespace k7::editor::ui
