// k7duo-printer-app: the K-7Duo as an IPP Everywhere printer. Subcommands as PAPPL gives
// them (server, add, submit, status, ...).
#include "driver/app/app_system.h"
#include "driver/app/k7duo_driver.h"

#include <csignal>

int main(int argc, char** argv) {
    // The job runner closes its end of a page pipe when it stops early.
    std::signal(SIGPIPE, SIG_IGN);
    int count = 0;
    pappl_pr_driver_t* drivers = k7::app::Drivers(&count);
    return papplMainloop(argc, argv, "3.01", nullptr, count, drivers, k7::app::AutoAdd, k7::app::DriverCallback,
                         nullptr, nullptr, k7::app::CreateSystem, nullptr, nullptr);
}
