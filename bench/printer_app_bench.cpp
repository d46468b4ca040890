// A 200-page PWG raster job through k7duo-printer-app against the same pages as CUPS raster
// through the CUPS queue "K-7Duo" and rastertok7: each run submits the job over IPP and
// waits for it to complete. Run by bench/run_printer_app_bench.sh, which starts both
// servers and writes the raster files; their ratio is printed at the end.
#include <benchmark/benchmark.h>
#include <cups/cups.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

namespace {

// Returns an empty string for an unset variable.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Where a job goes (connection, printer URI, IPP resource) and what it carries (MIME format and
// file path).
struct Target {
    std::string host;  // host or domain socket
    int port;
    std::string printer_uri;
    std::string resource;
    const char* format;
    std::string file;
};

// Submits the file and waits for the job's final state; false unless it completed.
bool PrintAndWait(const Target& t) {
    // A new connection on each call, blocking, with a 30000 ms timeout. AF_UNSPEC lets the host be
    // a name, an address or a domain socket.
    http_t* http = httpConnect2(t.host.c_str(), t.port, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_IF_REQUESTED, 1, 30000,
                                nullptr);
    if (!http) return false;
    // Print-Job with the file sent as the document body. cupsDoFileRequest frees the request, so
    // it is not deleted here.
    ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, t.printer_uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, "bench");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, t.format);
    ipp_t* response = cupsDoFileRequest(http, request, t.resource.c_str(), t.file.c_str());
    // If there is no response or no job-id, ippFindAttribute gives null and ippGetInteger gives 0.
    // The loop is then skipped, job_state stays 0 and the call returns false.
    const int id = ippGetInteger(ippFindAttribute(response, "job-id", IPP_TAG_INTEGER), 0);
    ippDelete(response);
    int job_state = 0;
    // Polls Get-Job-Attributes on the same connection every 2 ms, with no overall time limit.
    while (id > 0) {
        request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, t.printer_uri.c_str());
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        response = cupsDoRequest(http, request, t.resource.c_str());
        job_state = ippGetInteger(ippFindAttribute(response, "job-state", IPP_TAG_ENUM), 0);
        ippDelete(response);
        // Stops on a missing state or any final state (canceled, aborted, completed). Pending,
        // held, processing and stopped keep the loop polling.
        if (job_state == 0 || job_state >= IPP_JSTATE_CANCELED) break;
        usleep(2000);
    }
    httpClose(http);
    // Only a completed job counts as success.
    return job_state == IPP_JSTATE_COMPLETED;
}

// Filled by MedianReporter, keyed by benchmark function name, and read by main.
std::map<std::string, double> g_medians;

// Each timed iteration covers connecting, submitting and waiting until the job is done.
void Run(benchmark::State& state, const Target& target) {
    for (auto _ : state)
        if (!PrintAndWait(target)) state.SkipWithError("the job did not complete");
}

void BM_PrinterApp(benchmark::State& state) {
    const std::string uri = Env("K7_BENCH_APP_URI");
    // httpSeparateURI splits the printer application's URI into host, port and resource for the
    // connection.
    char scheme[16], user[64], host[256], resource[256];
    int port = 0;
    httpSeparateURI(HTTP_URI_CODING_ALL, uri.c_str(), scheme, sizeof scheme, user, sizeof user, host, sizeof host, &port,
                    resource, sizeof resource);
    Run(state, {host, port, uri, resource, "image/pwg-raster", Env("K7_BENCH_PWG")});
}

void BM_CupsQueue(benchmark::State& state) {
    char uri[HTTP_MAX_URI];
    // The printer URI names localhost on the IPP port, while the connection itself goes to
    // cupsServer(), which may be a domain socket.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/K-7Duo");
    Run(state, {cupsServer(), ippPort(), uri, "/printers/K-7Duo", "application/vnd.cups-raster", Env("K7_BENCH_RAS")});
}

// Seven repetitions, with only mean, median and standard deviation reported. The reporter takes
// the median.
BENCHMARK(BM_PrinterApp)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_CupsQueue)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7)->ReportAggregatesOnly(true);

// Keeps each benchmark's median for the ratio.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Records the medians before printing the table.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // function_name is "BM_PrinterApp" or "BM_CupsQueue", the keys main looks up.
            if (run.aggregate_name == "median") g_medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Printed only when both medians exist. A value above 1 means the printer application took
    // longer per job.
    if (g_medians.count("BM_PrinterApp") && g_medians.count("BM_CupsQueue"))
        std::cout << "printer application / CUPS queue with rastertok7 (medians): "
                  << g_medians["BM_PrinterApp"] / g_medians["BM_CupsQueue"] << "\n";
    benchmark::Shutdown();
    return 0;
}
