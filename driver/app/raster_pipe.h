// Pages streamed to the filter's job runner: a pipe carries CUPS raster from PAPPL's job
// thread to the runner on a thread of its own, so that no more than a pipe's worth of a
// job is held in memory.
#pragma once

#include "driver/cups/raster_job.h"
#include "driver/ddi/engine/spool_output.h"

#include <cups/raster.h>

#include <csignal>
#include <ostream>
#include <thread>
#include <vector>

namespace k7::app {

class RasterPipe {
public:
    RasterPipe() = default;
    RasterPipe(const RasterPipe&) = delete;
    RasterPipe& operator=(const RasterPipe&) = delete;
    ~RasterPipe();

    // Starts the runner for the job; output and log must outlive Finish. False when no
    // pipe or thread could be made.
    bool Start(const cups::FilterJob& job, ddi::SpoolOutput& output, std::ostream& log);
    // A page header, then its rows of header.cupsBytesPerLine bytes. False once the runner
    // has stopped reading (it failed; its log says why).
    bool WritePage(cups_page_header2_t& header);
    bool WriteRow(const unsigned char* row, unsigned bytes);
    // Hands the runner what is buffered (at the end of a page).
    bool Flush();
    // The runner stops at the next page boundary or read.
    void Cancel() { canceled_ = 1; }
    // Ends the data and waits for the runner: its status, 0 when every page printed.
    int Finish();

private:
    static ssize_t WriteBuffered(void* pipe, unsigned char* data, size_t bytes);
    void CloseWriter();

    cups::FilterJob job_;
    int write_fd_ = -1;
    cups_raster_t* raster_ = nullptr;
    // Rows are collected into large writes: a write per row would wake the runner per row.
    std::vector<unsigned char> buffer_;
    std::thread runner_;
    volatile std::sig_atomic_t canceled_ = 0;
    int status_ = 1;
};

}  // namespace k7::app
