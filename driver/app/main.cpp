// k7duo-printer-app: the K-7Duo as an IPP Everywhere printer. Subcommands as PAPPL gives
// them (server, add, submit, status, ...).
#include "driver/app/app_system.h"
#include "driver/app/k7duo_driver.h"

#include <csignal>
#include <cstdio>

namespace {

// Help text written by Usage to standard output; as a raw string, its line breaks and indents
// print exactly as laid out.
constexpr const char* kUsage = R"(Usage: k7duo-printer-app SUB-COMMAND [OPTIONS] [FILENAME]

Sub-commands:
  add PRINTER      Add a printer (-m k7duo -v DEVICE-URI).
  autoadd          Add the printers found on USB.
  cancel           Cancel one or more jobs.
  default          Set the default printer.
  delete           Delete a printer.
  devices          List devices.
  drivers          List drivers.
  jobs             List jobs.
  modify           Modify a printer.
  options          List printer options.
  pause            Pause printing for a printer.
  printers         List printers.
  resume           Resume printing for a printer.
  server           Run a server.
  shutdown         Shutdown a running server.
  status           Show server/printer/job status.
  submit           Submit a file for printing.

Options:
  -a               Cancel all jobs (cancel).
  -d PRINTER       Specify printer.
  -j JOB-ID        Specify job ID (cancel).
  -m DRIVER-NAME   Specify driver (add/modify): k7duo.
  -n COPIES        Specify number of copies (submit).
  -o NAME=VALUE    Specify option (add, modify, server, submit).
  -u URI           Specify ipp: printer/server (ipp://localhost:8631/ipp/system).
  -v DEVICE-URI    Specify file:, socket: or usb: device (add/modify).

Server options (server -o NAME=VALUE):
  state-folder=DIR     printers, settings and spool (root: /var/lib/k7duo-printer-app,
                       else $XDG_STATE_HOME/k7duo-printer-app)
  server-port=PORT     IPP and web port (8631)
  listen=network       serve every address, not only localhost
  log-level=LEVEL      error, warn, info or debug (warn)
  log-file=FILE        log file, or - for standard error (-)
)";

// The usage callback papplMainloop calls; its context argument is the nullptr passed last to
// papplMainloop and is not used.
void Usage(void*) { std::fputs(kUsage, stdout); }

}  // namespace

// With SIGPIPE ignored, a write into a pipe whose reader has closed fails with EPIPE, so
// RasterPipe::Flush returns false instead of the signal ending the whole server.
int main(int argc, char** argv) {
    // The job runner closes its end of a page pipe when it stops early.
    std::signal(SIGPIPE, SIG_IGN);
    // Drivers fills count with the table's length; the pointer and the count go to papplMainloop
    // together.
    int count = 0;
    pappl_pr_driver_t* drivers = k7::app::Drivers(&count);
    // Arguments in order: the version string, no web footer, the driver table, AutoAdd for
    // discovered devices, DriverCallback for each new printer, no extra subcommand, CreateSystem
    // to build the server's system, Usage for help, and no callback data.
    return papplMainloop(argc, argv, "3.01", nullptr, count, drivers, k7::app::AutoAdd, k7::app::DriverCallback,
                         nullptr, nullptr, k7::app::CreateSystem, Usage, nullptr);
}
