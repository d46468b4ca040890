// The Send dialog model: transfer mode, file save fields, print fields, enabling and OK checks.
#pragma once

#include "editor/core/messages.h"
#include "editor/core/print_dialog_model.h"
#include "editor/core/send_job.h"

#include <string>
#include <string_view>

namespace k7::platform {
class CodePage;
}

namespace k7::editor {

// The "File name" edit and "Folder No." list, shared with the Save Data dialog.
class StoreFields {
public:
    const std::string& Name() const { return name_; }
    int Folder() const { return folder_; }
    // The edit takes at most 8 bytes of the code page: a longer text is refused (false) and
    // the edit keeps its previous text.
    bool SetName(std::string_view bytes);
    void ChooseFolder(int index) { folder_ = index >= 0 && index < 3 ? index : -1; }
    StoreChoice Choice() const { return {folder_, name_}; }

private:
    std::string name_;
    int folder_ = -1;
};

class SendDialogModel {
public:
    explicit SendDialogModel(const RememberedMedia& remembered) : print_(remembered) {}

    TransferMode Mode() const { return mode_; }
    void SetMode(TransferMode mode) { mode_ = mode; }
    bool Store() const { return store_; }
    bool Print() const { return print_ticked_; }
    // A click on either box refreshes the enabling and fills an emptied sets edit.
    void SetStore(bool ticked);
    void SetPrint(bool ticked);
    bool StoreFieldsEnabled() const { return store_; }
    bool PrintFieldsEnabled() const { return print_ticked_; }

    StoreFields& StoreInput() { return store_fields_; }
    const StoreFields& StoreInput() const { return store_fields_; }
    PrintFields& PrintInput() { return print_; }
    const PrintFields& PrintInput() const { return print_; }

    // OK: the checks in order; on success the medium and size are remembered (when printing
    // is ticked) and the choices are ready. False keeps the dialog open after a message.
    bool Accept(const platform::CodePage& cp, MessageSink& messages, RememberedMedia& remembered);
    SendChoices Choices() const;

private:
    TransferMode mode_ = TransferMode::Overwrite;
    bool store_ = false;
    bool print_ticked_ = false;
    StoreFields store_fields_;
    PrintFields print_;
};

}  // namespace k7::editor
