// Page payload on QClipboard; a hand-over is checked by reading the payload back.
#include "editor/ui/page_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace k7::editor::ui {

// The payload goes under the page MIME type, with the text as a plain-text form beside it; Qt's
// clipboard takes ownership of the QMimeData. No clipboard gives CannotOpen, and a read-back that
// differs from what was put gives Refused.
ClipboardResult QtPageClipboard::PutPages(std::string payload, std::string text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return ClipboardResult::CannotOpen;
    // The explicit size keeps payload bytes after any zero byte.
    QByteArray bytes(payload.data(), static_cast<qsizetype>(payload.size()));
    auto* data = new QMimeData;
    data->setData(kPageMimeType, bytes);
    data->setText(QString::fromStdString(text));
    clipboard->setMimeData(data);
    const QMimeData* now = clipboard->mimeData();
    if (!now || now->data(kPageMimeType) != bytes) return ClipboardResult::Refused;
    return ClipboardResult::Ok;
}

// Gives nothing when there is no clipboard or no page format; otherwise the raw bytes, copied with
// their size so zero bytes survive.
std::optional<std::string> QtPageClipboard::Pages() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasFormat(kPageMimeType)) return std::nullopt;
    QByteArray bytes = data->data(kPageMimeType);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool QtPageClipboard::HasPages() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasFormat(kPageMimeType);
}

// HasText and Text look only at the plain-text form, whatever else the clipboard holds.
bool QtPageClipboard::HasText() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasText();
}

std::optional<std::string> QtPageClipboard::Text() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasText()) return std::nullopt;
    // toStdString gives the text as UTF-8.
    return data->text().toStdString();
}

}  // namespace k7::editor::ui
