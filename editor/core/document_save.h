// The document's save step for a chosen target: KTD by name, CSV export otherwise.
#pragma once

#include "editor/core/csv_text.h"
#include "editor/core/document.h"
#include "editor/core/messages.h"

#include <filesystem>

namespace k7::editor {

enum class SaveOutcome {
    Failed,
    SavedKtd,     // the document now has the target's name and is not modified
    ExportedCsv,  // written as CSV; the document keeps its former name, title and modified mark
};

// A target whose name, upper-cased, ends with "KTD" is saved as a KTD file; any other is
// exported as CSV. The caller has already run the extension check on a name from the dialog.
SaveOutcome SaveDocument(CKestrelProPCDoc& doc, const std::filesystem::path& target, MessageSink& messages,
                         CsvEncoding csv_encoding = CsvEncoding::CodePage);

}  // namespace k7::editor
