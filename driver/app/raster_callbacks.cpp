// Raster jobs: each page's header built from the job's choices and streamed with its rows to
// the job runner; the runner's status decides the job's.
#include "driver/app/raster_callbacks.h"

#include "driver/app/device_output.h"
#include "driver/app/ipp_request.h"
#include "driver/app/job_log.h"
#include "driver/app/raster_pipe.h"
#include "driver/cups/raster_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

namespace k7::app {
namespace {

struct RasterJob {
    RasterJob(pappl_job_t* job, pappl_device_t* device) : log(job), output(device) {}
    IppRequest choices;
    JobLogStream log;
    DeviceOutput output;
    RasterPipe pipe;
    cups_page_header2_t generated{};  // the header PAPPL makes for the job's media
    bool client_pages = false;        // PWG or Apple raster from the client
    bool failed = false;
    std::string refusal;              // why a page was refused
};

RasterJob* State(pappl_job_t* job) { return static_cast<RasterJob*>(papplJobGetData(job)); }

// The job's message and reason for clients; false, for the callback to return.
bool Explain(pappl_job_t* job, pappl_jreason_t reason, const std::string& why) {
    papplJobSetMessage(job, "%s", why.c_str());
    papplJobSetReasons(job, reason, PAPPL_JREASON_NONE);
    return false;
}

bool Refuse(pappl_job_t* job, pappl_jreason_t reason, const std::string& why) {
    papplLogJob(job, PAPPL_LOGLEVEL_ERROR, "%s", why.c_str());
    return Explain(job, reason, why);
}

bool IsRasterFormat(const char* format) {
    return format && (!std::strcmp(format, "image/pwg-raster") || !std::strcmp(format, "image/urf"));
}

}  // namespace

bool StartRasterJob(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t* device) {
    const bool client_pages = IsRasterFormat(papplJobGetFormat(job));
    std::string error;
    auto choices = ReadIppRequest(job, *options, client_pages, &error);
    if (!choices) return Refuse(job, PAPPL_JREASON_DOCUMENT_UNPRINTABLE_ERROR, error);
    auto state = std::make_unique<RasterJob>(job, device);
    state->choices = std::move(*choices);
    state->generated = options->header;
    state->client_pages = client_pages;
    if (!state->pipe.Start(state->choices.job, state->output, state->log))
        return Refuse(job, PAPPL_JREASON_ABORTED_BY_SYSTEM, "cannot start the printer driver's job");
    papplJobSetData(job, state.release());
    return true;
}

bool StartRasterPage(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t*, unsigned) {
    RasterJob* state = State(job);
    if (!state || state->failed) return false;
    cups_page_header2_t header = options->header;
    // PAPPL hands on an 8-bit page of the client with its own header, and every other page
    // of a client's raster (one bit per dot, the only other depth it takes) under the header
    // it made for the job's media.
    const bool one_bit = state->client_pages && std::memcmp(&header, &state->generated, sizeof header) == 0;
    if (one_bit) {
        header.cupsBitsPerColor = header.cupsBitsPerPixel = 1;
        header.cupsColorSpace = CUPS_CSPACE_K;
        header.cupsNumColors = 1;
        header.cupsBytesPerLine = (header.cupsWidth + 7) / 8;
    }
    if (header.cupsWidth > cups::kMaxRasterPixels || header.cupsHeight > cups::kMaxRasterPixels) {
        state->failed = true;
        state->refusal = "the page is " + std::to_string(header.cupsWidth) + " x " + std::to_string(header.cupsHeight) +
                         " dots; pages of more than " + std::to_string(cups::kMaxRasterPixels) +
                         " dots either way are refused";
        return Refuse(job, PAPPL_JREASON_DOCUMENT_FORMAT_ERROR, state->refusal);
    }
    ApplyIppRequest(state->choices, header);
    options->header = header;
    if (!state->pipe.WritePage(header)) state->failed = true;
    return !state->failed;
}

bool WriteRasterLine(pappl_job_t* job, pappl_pr_options_t* options, pappl_device_t*, unsigned,
                     const unsigned char* line) {
    RasterJob* state = State(job);
    if (!state || state->failed) return false;
    if (papplJobIsCanceled(job)) state->pipe.Cancel();
    if (!state->pipe.WriteRow(line, options->header.cupsBytesPerLine)) state->failed = true;
    return !state->failed;
}

bool EndRasterPage(pappl_job_t* job, pappl_pr_options_t*, pappl_device_t*, unsigned) {
    RasterJob* state = State(job);
    if (!state || state->failed) return false;
    if (!state->pipe.Flush()) state->failed = true;
    return !state->failed;
}

bool EndRasterJob(pappl_job_t* job, pappl_pr_options_t*, pappl_device_t*) {
    std::unique_ptr<RasterJob> state(State(job));
    papplJobSetData(job, nullptr);
    if (!state) return false;
    if (papplJobIsCanceled(job)) state->pipe.Cancel();
    const int status = state->pipe.Finish();
    if (status == 0 && !state->failed) return true;
    // A refused page's reason stands, though the runner, stopped, may have said more since;
    // both are in the log already.
    if (!state->refusal.empty()) return Explain(job, PAPPL_JREASON_DOCUMENT_FORMAT_ERROR, state->refusal);
    const std::string why = state->log.LastError();
    if (why.empty()) return Refuse(job, PAPPL_JREASON_DOCUMENT_FORMAT_ERROR, "the printer driver could not print the job");
    return Explain(job, PAPPL_JREASON_DOCUMENT_FORMAT_ERROR, why);
}

bool PrintCommandFile(pappl_job_t* job, pappl_pr_options_t*, pappl_device_t* device) {
    const int fd = ::open(papplJobGetFilename(job), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Refuse(job, PAPPL_JREASON_ABORTED_BY_SYSTEM, "cannot open the job's document");
    unsigned char buffer[65536];
    ssize_t n;
    bool ok = true;
    while (ok && (n = ::read(fd, buffer, sizeof buffer)) > 0) {
        ok = papplDeviceWrite(device, buffer, static_cast<size_t>(n)) == n;
    }
    ok = ok && n == 0;
    ::close(fd);
    return ok || Refuse(job, PAPPL_JREASON_ABORTED_BY_SYSTEM, "cannot send the commands to the printer");
}

}  // namespace k7::app
