// Saving by the target's name.
#include "editor/core/document_save.h"

#include "editor/core/csv_file.h"
#include "editor/core/file_names.h"
#include "editor/core/ktd_file.h"

namespace k7::editor {

SaveOutcome SaveDocument(CKestrelProPCDoc& doc, const std::filesystem::path& target, MessageSink& messages,
                         CsvEncoding csv_encoding) {
    // The test is on the whole path, with no dot needed; any CSV export uses csv_encoding, which
    // Save and SaveAs leave at CodePage.
    if (EndsWithKtd(target)) return SaveKtdFile(doc, target, messages) ? SaveOutcome::SavedKtd : SaveOutcome::Failed;
    return ExportCsv(doc, target, messages, csv_encoding) ? SaveOutcome::ExportedCsv : SaveOutcome::Failed;
}

}  // namespace k7::editor
