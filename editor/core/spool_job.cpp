// The raw spool job over the platform's spooler, with its messages and failure paths.
#include "editor/core/spool_job.h"

#include "editor/core/strings.h"

#include <string>

namespace k7::editor {

SpoolJob OpenSpoolJob(platform::Spooler& spooler, MessageSink& messages, std::optional<std::string_view> printer_name,
                      std::optional<std::string_view> document_name) {
    // With no name given, the printer opened is kPrinterName; a null printer is the only failure
    // sign, and nothing has started yet, so there is nothing to close.
    std::unique_ptr<platform::SpoolPrinter> printer = spooler.Open(printer_name.value_or(text::kPrinterName));
    if (!printer) {
        messages.Show(text::kUnableToOpenPrinter);
        return {};
    }
    // The document name falls back to kDocumentName, no output file is given (the nullopt field)
    // and the data type is kDataTypeRaw.
    platform::DocInfo info{std::string(document_name.value_or(text::kDocumentName)), std::nullopt,
                           std::string(text::kDataTypeRaw)};
    // A result of zero or less counts as failure; only the printer is open at this point, so
    // closing it is all the cleanup needed.
    if (printer->StartDoc(info) <= 0) {
        printer->Close();
        messages.Show(text::kUnableToStartJob);
        return {};
    }
    // The document has already started, so it is ended before the printer is closed.
    if (!printer->StartPage()) {
        printer->EndDoc();
        printer->Close();
        messages.Show(text::kUnableToStartJob);
        return {};
    }
    return SpoolJob(std::move(printer));
}

std::size_t WriteSpoolBytes(SpoolJob& job, const void* bytes, std::size_t count, MessageSink& messages) {
    if (count == 0 || !job) return 0;
    platform::SpoolPrinter& printer = *job.printer_;
    const auto* p = static_cast<const unsigned char*>(bytes);
    std::size_t done = 0;
    int zero_writes = 0;
    while (done < count) {
        std::uint32_t written = 0;
        // Each call offers exactly one byte, at p + done; zero_writes counts zero-byte answers in
        // a row for that byte and goes back to 0 whenever a byte is taken.
        bool ok = printer.Write(p + done, 1, &written);
        if (ok && written > 0) {
            ++done;
            zero_writes = 0;
            continue;
        }
        // A failed call (ok false) gives up at once. With a limit of 1000, zero answers 1 to 999
        // are retried and the 1000th gives up.
        if (ok && ++zero_writes < kMaxZeroByteWrites) continue;
        printer.EndPage();
        printer.EndDoc();
        printer.Close();
        // Emptying the handle makes later write and close calls on it return at once, so this job
        // is not ended twice.
        job.printer_.reset();
        messages.Show(text::kUnableToPrint);
        return 0;
    }
    return done;
}

bool CloseSpoolJob(SpoolJob& job, MessageSink& messages) {
    if (!job) return true;
    // Moving the printer out empties the handle before any spooler call, so the handle is empty
    // whichever way this ends.
    std::unique_ptr<platform::SpoolPrinter> printer = std::move(job.printer_);
    bool ended = false;
    // EndDoc runs on both branches, so the document is ended even when EndPage fails; ended is
    // true only when both succeed.
    if (printer->EndPage())
        ended = printer->EndDoc();
    else
        printer->EndDoc();
    printer->Close();
    if (!ended) messages.Show(text::kErrorClosingJob);
    return ended;
}

}  // namespace k7::editor
