// The file commands of the editor: New, Open, Add, Save, Save As and the save prompt, with
// the extension check and the folder the file dialogs open in.
#pragma once

#include "editor/core/document.h"
#include "editor/core/messages.h"
#include "editor/core/page.h"

#include <filesystem>
#include <optional>
#include <string>

namespace k7::editor {

// The file dialogs and the Read Format Selection dialog, as the window shows them.
class FilePort {
public:
    virtual ~FilePort() = default;
    // An existing file chosen in the open dialog, starting in folder; add: the dialog is
    // Add's (titled so), else Open's.
    virtual std::optional<std::filesystem::path> ChooseOpenFile(const std::string& folder, bool add) = 0;
    // A target chosen in the save dialog, which proposes the document's title.
    virtual std::optional<std::filesystem::path> ChooseSaveFile(const std::string& folder,
                                                                const std::string& proposed) = 0;
    // The Format Setting dialog in read-format mode (2 for Open, 3 for Add); the nine values.
    // two_lines: the file has second lines, so the dialog starts on "2 Lines" where it may.
    virtual std::optional<PageFormat> ReadFormatDialog(int mode, bool two_lines) = 0;
};

// What a command did to the document, so the view knows what to redraw.
enum class FileOutcome {
    Unchanged,  // cancelled or failed before touching the pages
    Replaced,   // new pages: refill the grid, cursor on row 1, column 2
    Failed,     // an open failed after its message; the document may now be new and empty
    Appended,   // pages were added: refill the grid
    Saved,      // the pages are the same; the name or the modified mark may have changed
};

class FileCommands {
public:
    // folder: where the file dialogs open first (the user's documents folder).
    FileCommands(CKestrelProPCDoc& doc, FilePort& port, MessageSink& messages, std::string folder);

    const std::string& Folder() const { return folder_; }

    // "Save changes to %1?" when the document is modified: Yes saves (false when that fails
    // or is cancelled), No goes on, Cancel gives false.
    bool SaveModified();
    FileOutcome New();
    FileOutcome Open();
    // Opens a named file without a dialog (the command line), as Open does after its dialog.
    FileOutcome OpenFile(const std::filesystem::path& path);
    FileOutcome Add();
    FileOutcome Save();
    // The save dialog starts in the document's own folder when it has one.
    FileOutcome SaveAs();

private:
    std::optional<std::filesystem::path> Chosen(std::optional<std::filesystem::path> path);

    CKestrelProPCDoc& doc_;
    FilePort& port_;
    MessageSink& messages_;
    std::string folder_;
};

}  // namespace k7::editor
