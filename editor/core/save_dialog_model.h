// The Save Data dialog model: file name and folder, OK checks and the store-file job.
#pragma once

#include "editor/core/messages.h"
#include "editor/core/send_dialog_model.h"

namespace k7::platform {
class CodePage;
class Spooler;
}  // namespace k7::platform

namespace k7::editor {

class SaveDialogModel {
public:
    StoreFields& Fields() { return fields_; }
    const StoreFields& Fields() const { return fields_; }

    // OK: the checks, then the store-file job. True (close the dialog) on success; false keeps
    // the dialog open after the check's or the spool job's message.
    bool Accept(platform::Spooler& spooler, const platform::CodePage& cp, MessageSink& messages) {
        return RunSaveDataJob(spooler, fields_.Choice(), cp, messages);
    }

private:
    StoreFields fields_;
};

}  // namespace k7::editor
