// Send dialog rules: enabling of the two groups and the OK checks.
#include "editor/core/send_dialog_model.h"

#include "editor/core/strings.h"

namespace k7::editor {

bool StoreFields::SetName(std::string_view bytes) {
    if (bytes.size() > kMaxStoreNameBytes) return false;
    name_ = std::string(bytes);
    return true;
}

void SendDialogModel::SetStore(bool ticked) {
    store_ = ticked;
    print_.FillEmptySets();
}

void SendDialogModel::SetPrint(bool ticked) {
    print_ticked_ = ticked;
    print_.FillEmptySets();
}

// The sets edit is checked before the store fields, then the print choice; remembered changes only
// after every check passes, so a refused OK leaves the last medium and size as they were.
bool SendDialogModel::Accept(const platform::CodePage& cp, MessageSink& messages, RememberedMedia& remembered) {
    if (print_ticked_ && print_.SetsEmpty()) {
        messages.Show(text::kInvalidSets);
        return false;
    }
    if (store_ && !CheckStoreChoice(store_fields_.Choice(), cp, messages)) return false;
    if (print_ticked_) {
        if (!CheckPrintChoice(print_.Choice(), messages)) return false;
        print_.Remember(remembered);
    }
    return true;
}

// Both choices are filled even when their box is unticked; the Send stream uses each only when its
// flag is set.
SendChoices SendDialogModel::Choices() const {
    return {mode_, store_, store_fields_.Choice(), print_ticked_, print_.Choice()};
}

}  // namespace k7::editor
