// The Print dialog model, and the medium, size and sets fields it shares with the Send dialog.
#pragma once

#include "editor/core/messages.h"
#include "editor/core/send_job.h"

#include <string>
#include <string_view>

namespace k7::platform {
class Spooler;
}

namespace k7::editor {

// The last print medium and size position, kept by the application until it ends.
struct RememberedMedia {
    int media_index = 2;    // "Label"
    int size_position = 1;  // "9mm"
};

// The default size position of a medium after its size list is rebuilt; -1 for a medium
// without sizes.
int DefaultSizePosition(int media_index);

// "Print Media", "Media Size" and "Sets to Print".
class PrintFields {
public:
    // Opens on the remembered medium; its size when the list has that many entries.
    explicit PrintFields(const RememberedMedia& remembered);

    int Media() const { return media_; }
    int Size() const { return size_; }
    const std::string& SetsText() const { return sets_; }
    // The size texts of the chosen medium; empty for the media without sizes.
    int SizeCount() const;
    std::string_view SizeText(int position) const;
    bool SizeListEnabled() const { return SizeCount() > 0; }

    // Rebuilds the size list and selects the medium's default size; fills an empty sets edit.
    void ChooseMedia(int media_index);
    void ChooseSize(int position) { size_ = position < SizeCount() ? position : -1; }
    void SetSetsText(std::string_view text) { sets_ = std::string(text); }
    // Puts "1" into an emptied sets edit.
    void FillEmptySets();

    // Whether the sets edit is empty after trimming spaces.
    bool SetsEmpty() const;
    // The choice as typed; sets read as a decimal number.
    PrintChoice Choice() const;
    void Remember(RememberedMedia& remembered) const;

private:
    int media_;
    int size_ = -1;
    std::string sets_ = "1";
};

class PrintDialogModel {
public:
    explicit PrintDialogModel(const RememberedMedia& remembered) : fields_(remembered) {}
    PrintFields& Fields() { return fields_; }
    const PrintFields& Fields() const { return fields_; }

    // OK: the checks, then the print-memory job. True (close the dialog) when the record was
    // written; the medium and size are then remembered. False keeps the dialog open after
    // the check's or the spool job's message.
    bool Accept(platform::Spooler& spooler, MessageSink& messages, RememberedMedia& remembered);

private:
    PrintFields fields_;
};

}  // namespace k7::editor
