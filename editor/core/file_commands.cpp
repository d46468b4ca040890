// File command flows on the document, the file dialogs and the save prompt.
#include "editor/core/file_commands.h"

#include "editor/core/csv_file.h"
#include "editor/core/document_save.h"
#include "editor/core/file_names.h"
#include "editor/core/format_dialog.h"
#include "editor/core/ktd_file.h"
#include "editor/core/strings.h"

namespace k7::editor {

FileCommands::FileCommands(CKestrelProPCDoc& doc, FilePort& port, MessageSink& messages, std::string folder)
    : doc_(doc), port_(port), messages_(messages), folder_(std::move(folder)) {}

// A cancelled dialog or a refused extension gives nullopt; only an accepted path moves folder_, so
// the next dialog opens there.
std::optional<std::filesystem::path> FileCommands::Chosen(std::optional<std::filesystem::path> path) {
    if (!path || !CheckDocumentExtension(*path, messages_)) return std::nullopt;
    folder_ = RememberedFolder(path->string());
    return path;
}

bool FileCommands::SaveModified() {
    if (!doc_.IsModified()) return true;
    // The prompt names the full path when the document has one, else its title.
    std::string name = doc_.PathName().empty() ? doc_.Title() : doc_.PathName().string();
    switch (messages_.Show(FormatMessage(text::kSaveChangesTo, name), MsgButtons::YesNoCancel, MsgIcon::Question)) {
        // Yes needs the mark cleared too: a CSV export counts as Saved but keeps the mark, so the
        // caller does not go on and lose the changes.
        case MsgAnswer::Yes: return Save() == FileOutcome::Saved && !doc_.IsModified();
        case MsgAnswer::No: return true;
        // Cancel, or any other answer, stops the caller.
        default: return false;
    }
}

FileOutcome FileCommands::New() {
    if (!SaveModified()) return FileOutcome::Unchanged;
    doc_.NewDocument();
    return FileOutcome::Replaced;
}

FileOutcome FileCommands::Open() {
    // Chosen checks the extension already; OpenFile checks it again because the command line
    // reaches it without a dialog.
    std::optional<std::filesystem::path> path = Chosen(port_.ChooseOpenFile(folder_, false));
    return path ? OpenFile(*path) : FileOutcome::Unchanged;
}

FileOutcome FileCommands::OpenFile(const std::filesystem::path& path) {
    std::optional<DocumentFileKind> kind = CheckDocumentExtension(path, messages_);
    // The extension check comes before the save prompt, so a wrong name shows its message without
    // asking to save.
    if (!kind || !SaveModified()) return FileOutcome::Unchanged;
    if (*kind == DocumentFileKind::Ktd) return OpenKtdFile(doc_, path, messages_) ? FileOutcome::Replaced : FileOutcome::Failed;
    // The document is cleared before the format dialog, so cancelling that dialog leaves a new
    // empty document and still reports Replaced.
    doc_.NewDocument();
    std::optional<PageFormat> chosen =
        port_.ReadFormatDialog(kModeReadFormatOpen, CsvFileHasSecondLines(path, CsvEncoding::Auto, doc_.CodePage()));
    if (chosen && !ImportCsv(doc_, path, LoadMode::Replace, *chosen, messages_)) return FileOutcome::Failed;
    return FileOutcome::Replaced;
}

FileOutcome FileCommands::Add() {
    if (!SaveModified()) return FileOutcome::Unchanged;
    std::optional<std::filesystem::path> path = Chosen(port_.ChooseOpenFile(folder_, true));
    if (!path) return FileOutcome::Unchanged;
    std::size_t before = doc_.PageCount();
    bool added;
    // Chosen has passed the extension check, so the kind holds a value here.
    if (*DocumentFileKindOf(*path) == DocumentFileKind::Ktd) {
        added = AddKtdFile(doc_, *path, messages_);
    } else {
        std::optional<PageFormat> chosen = port_.ReadFormatDialog(
            kModeReadFormatAdd, CsvFileHasSecondLines(*path, CsvEncoding::Auto, doc_.CodePage()));
        added = chosen && ImportCsv(doc_, *path, LoadMode::Append, *chosen, messages_);
    }
    if (!added) return FileOutcome::Unchanged;
    // A step is recorded only when pages were appended, covering the run from the old count to the
    // new end.
    if (doc_.PageCount() > before)
        doc_.Record(std::make_unique<PageRunStep>(UndoAction::Add, before, std::vector<std::unique_ptr<CPageObj>>{},
                                                  doc_.PageCount() - before));
    return FileOutcome::Appended;
}

FileOutcome FileCommands::Save() {
    // An untitled document goes through Save As.
    if (doc_.PathName().empty()) return SaveAs();
    // Any outcome but Failed, a CSV export included, reports Saved.
    return SaveDocument(doc_, doc_.PathName(), messages_) == SaveOutcome::Failed ? FileOutcome::Unchanged
                                                                                 : FileOutcome::Saved;
}

FileOutcome FileCommands::SaveAs() {
    // With a file name the dialog opens in that file's folder, not the remembered one.
    std::string folder = doc_.PathName().empty() ? folder_ : RememberedFolder(doc_.PathName().string());
    std::optional<std::filesystem::path> path = Chosen(port_.ChooseSaveFile(folder, doc_.Title()));
    if (!path) return FileOutcome::Unchanged;
    return SaveDocument(doc_, *path, messages_) == SaveOutcome::Failed ? FileOutcome::Unchanged : FileOutcome::Saved;
}

}  // namespace k7::editor
