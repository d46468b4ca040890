// The CUPS backend of the spooler and the choice between CUPS and the spool folder.
#pragma once

#include "platform/spooler.h"

#include <memory>
#include <string>

namespace k7::platform {

// Raw jobs on the CUPS destination of the printer's name (server from CUPS_SERVER or
// the client configuration); the document name becomes the job title.
std::unique_ptr<Spooler> MakeCupsSpooler();

// Asks the scheduler for the queue, each step waiting at most 10 s: empty when the queue is
// there, else why not (no scheduler, no answer in time, no such queue).
std::string CheckCupsQueue(const std::string& name);

// The document format of the printer's command stream, which the printer application
// passes to the printer untouched.
inline constexpr const char* kPrinterCommandFormat = "application/vnd.k7duo-commands";

// K7_SPOOLER=cups, K7_SPOOLER=dir:PATH or K7_SPOOLER=ipp://HOST:PORT/ipp/print/NAME (a
// printer of the printer application); unset: CUPS when its scheduler answers and has the
// destination "K-7Duo", else the default spool folder. nullptr with *error set for any
// other value of K7_SPOOLER.
std::unique_ptr<Spooler> SelectSpooler(std::string* error);

}  // namespace k7::platform
