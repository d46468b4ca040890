// The raw spool job: open a printer's document and page, write bytes one per call, close.
#pragma once

#include "editor/core/messages.h"
#include "platform/spooler.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace k7::editor {

// The handle of one open job; owns the spooler's printer. Empty ("none") when opening failed,
// after a failed write (the writer has already ended and closed the job) and after closing.
class SpoolJob {
public:
    SpoolJob() = default;
    explicit operator bool() const { return printer_ != nullptr; }

private:
    explicit SpoolJob(std::unique_ptr<platform::SpoolPrinter> printer) : printer_(std::move(printer)) {}
    friend SpoolJob OpenSpoolJob(platform::Spooler&, MessageSink&, std::optional<std::string_view>,
                                 std::optional<std::string_view>);
    friend std::size_t WriteSpoolBytes(SpoolJob&, const void*, std::size_t, MessageSink&);
    friend bool CloseSpoolJob(SpoolJob&, MessageSink&);

    std::unique_ptr<platform::SpoolPrinter> printer_;
};

// How many zero-byte answers in a row the writer accepts for one byte before it gives up.
inline constexpr int kMaxZeroByteWrites = 1000;

// Opens the printer (default "K-7Duo"), starts a "RAW" document (default name
// "K-7DuoPC Document") at level 1 without an output file, and starts its one page.
// On failure shows "Unable to open printer." or "Unable to start print job." (after ending
// what was started and closing the printer) and returns an empty handle.
SpoolJob OpenSpoolJob(platform::Spooler& spooler, MessageSink& messages,
                      std::optional<std::string_view> printer_name = std::nullopt,
                      std::optional<std::string_view> document_name = std::nullopt);

// Offers the bytes to the spooler one byte per call, retrying a byte the spooler took none of
// up to kMaxZeroByteWrites times in a row. Returns count, or 0 when a call failed or the
// spooler kept taking nothing: the page and document are then ended, the printer closed,
// "Unable to print." shown and the handle emptied. A count of 0 or an empty handle returns 0
// at once without calling the spooler or showing anything.
std::size_t WriteSpoolBytes(SpoolJob& job, const void* bytes, std::size_t count, MessageSink& messages);

// Ends the page and the document and closes the printer, which is closed in every case; a
// failed end shows "An error occurred while the print job was closing." once. Returns false
// after that message. An empty handle does nothing and returns true.
bool CloseSpoolJob(SpoolJob& job, MessageSink& messages);

}  // namespace k7::editor
