// rastertok7 against CUPS's own label filter rastertolabel (queue model "dymo.ppd" of the
// sample driver file) and against cat, on the same CUPS raster files of 2000 label pages
// (one bit per dot, and the same pages in 8-bit gray): each run is one process reading the
// file and writing to /dev/null. The ratios of the median times are printed at the end.
#include "driver/cups/raster_options.h"

#include <benchmark/benchmark.h>
#include <cups/raster.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kPages = 2000;

struct Setup {
    fs::path folder;
    fs::path raster;       // one bit per dot
    fs::path gray_raster;  // the same pages, 8 bits per dot
    fs::path dymo_ppd;
    std::string problem;
};

// 2000 pages of "Label 9mm" at 30 mm as gstoraster sends them for the queue: the printable
// area of 83 x 307 dots, with a few lines of lettering-like bars that change from page to
// page, black on white (1 bit, K) or as gray levels (8 bits, sGray).
void WriteRasterFile(const fs::path& path, unsigned bits) {
    FILE* file = std::fopen(path.c_str(), "wb");
    cups_raster_t* r = cupsRasterOpen(fileno(file), CUPS_RASTER_WRITE);
    cups_page_header2_t h;
    std::memset(&h, 0, sizeof h);
    h.cupsWidth = 83;
    h.cupsHeight = 307;
    h.cupsBitsPerColor = h.cupsBitsPerPixel = bits;
    h.cupsBytesPerLine = (83 * bits + 7) / 8;
    h.cupsColorSpace = bits == 1 ? CUPS_CSPACE_K : CUPS_CSPACE_SW;
    h.cupsColorOrder = CUPS_ORDER_CHUNKED;
    h.cupsNumColors = 1;
    h.HWResolution[0] = h.HWResolution[1] = 300;
    h.PageSize[0] = 26;
    h.PageSize[1] = 85;
    h.cupsPageSize[0] = 25.51f;
    h.cupsPageSize[1] = 85.04f;
    const float box[4] = {2.83f, 5.67f, 22.68f, 79.37f};
    std::copy(std::begin(box), std::end(box), h.cupsImagingBBox);
    h.cupsInteger[k7::cups::kPaperSizeCode] = 269;
    std::vector<unsigned char> row(h.cupsBytesPerLine);
    for (int page = 0; page < kPages; ++page) {
        cupsRasterWriteHeader2(r, &h);
        for (unsigned y = 0; y < h.cupsHeight; ++y) {
            std::fill(row.begin(), row.end(), bits == 1 ? 0 : 255);
            // Characters of 5 x 7 cells of 4 dots, one every 24 rows, columns by page.
            if ((y / 4) % 6 < 5) {
                for (unsigned x = 8; x < 75; ++x) {
                    if (((x / 4 + y / 4 + static_cast<unsigned>(page)) % 3) == 0) continue;
                    if (bits == 1) row[x / 8] |= 0x80 >> (x % 8);
                    else row[x] = static_cast<unsigned char>(40 * ((x + y) % 4));
                }
            }
            cupsRasterWritePixels(r, row.data(), static_cast<unsigned>(row.size()));
        }
    }
    cupsRasterClose(r);
    std::fclose(file);
}

Setup& Prepare() {
    static Setup setup = [] {
        Setup s;
        s.folder = fs::temp_directory_path() / ("k7-raster-bench-" + std::to_string(getpid()));
        fs::create_directories(s.folder / "driver" / "3");
        fs::create_directories(s.folder / "ppd");
        fs::create_symlink(K7_DRIVER_LIBRARY, s.folder / "driver" / "3" / "K-7.so");
        s.raster = s.folder / "labels.ras";
        WriteRasterFile(s.raster, 1);
        s.gray_raster = s.folder / "gray-labels.ras";
        WriteRasterFile(s.gray_raster, 8);
        const std::string ppdc = "ppdc -d '" + (s.folder / "ppd").string() + "' /usr/share/cups/drv/sample.drv";
        if (std::system(ppdc.c_str()) != 0) s.problem = "ppdc could not write the sample PPDs";
        s.dymo_ppd = s.folder / "ppd" / "dymo.ppd";
        return s;
    }();
    return setup;
}

// Runs one filter on the raster file and adds its processor time (user and system) to
// *cpu_seconds; false when it fails.
bool RunFilter(const char* program, const std::vector<std::string>& environment, const fs::path& raster,
               double* cpu_seconds) {
    pid_t pid = fork();
    if (pid == 0) {
        int in = ::open(raster.c_str(), O_RDONLY);
        int out = ::open("/dev/null", O_WRONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        std::vector<char*> env;
        for (const std::string& e : environment) env.push_back(const_cast<char*>(e.c_str()));
        env.push_back(nullptr);
        // A filter's arguments; cat takes none and copies its input.
        char* argv[] = {const_cast<char*>("K-7Duo"), const_cast<char*>("1"), const_cast<char*>("bench"),
                        const_cast<char*>("labels"), const_cast<char*>("1"), const_cast<char*>(""), nullptr};
        if (fs::path(program).filename() == "cat") argv[1] = nullptr;
        execve(program, argv, env.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    *cpu_seconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

enum class Peer { kRastertok7, kRastertolabel, kCat };

void Filter(benchmark::State& state, const char* program, Peer peer, bool gray) {
    Setup& s = Prepare();
    if (!s.problem.empty() && peer == Peer::kRastertolabel) {
        state.SkipWithError(s.problem.c_str());
        return;
    }
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "PRINTER=K-7Duo"};
    if (peer == Peer::kRastertok7) {
        env.push_back("K7_DRIVER_DIR=" + (s.folder / "driver").string());
        env.push_back("K7_PRINTER_DATA=" + (s.folder / "printers").string());
    } else if (peer == Peer::kRastertolabel) {
        env.push_back("PPD=" + s.dymo_ppd.string());
    }
    double cpu = 0;
    for (auto _ : state) {
        if (!RunFilter(program, env, gray ? s.gray_raster : s.raster, &cpu)) {
            state.SkipWithError((std::string(program) + " failed").c_str());
            return;
        }
    }
    state.counters["pages/s"] = benchmark::Counter(static_cast<double>(kPages) * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    // The filter's own processor time per run, in milliseconds: steadier than the wall
    // clock on a busy machine.
    state.counters["filter_cpu_ms"] = benchmark::Counter(1000 * cpu / static_cast<double>(state.iterations()));
}

BENCHMARK_CAPTURE(Filter, rastertok7, RASTERTOK7, Peer::kRastertok7, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Filter, rastertolabel, "/usr/lib/cups/filter/rastertolabel", Peer::kRastertolabel, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Filter, cat, "/bin/cat", Peer::kCat, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Filter, rastertok7_gray, RASTERTOK7, Peer::kRastertok7, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Filter, cat_gray, "/bin/cat", Peer::kCat, true)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps every run's time of each benchmark so that the ratios of the medians can be
// printed after the table (with --benchmark_repetitions, one median over the repetitions).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            times_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
            if (auto cpu = run.counters.find("filter_cpu_ms"); cpu != run.counters.end())
                cpu_[run.run_name.function_name].push_back(cpu->second.value);
        }
    }
    void Ratios() const {
        Ratio("rastertok7", "rastertolabel", "1-bit");
        Ratio("rastertok7", "cat", "1-bit");
        Ratio("rastertok7_gray", "cat_gray", "8-bit");
    }

private:
    static double Median(const std::map<std::string, std::vector<double>>& runs, const std::string& name) {
        std::vector<double> t = runs.at("Filter/" + name);
        std::sort(t.begin(), t.end());
        const std::size_t n = t.size();
        return n % 2 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
    }
    void Ratio(const std::string& ours, const std::string& peer, const char* raster) const {
        if (!times_.count("Filter/" + ours) || !times_.count("Filter/" + peer)) return;
        const double a = Median(times_, ours), b = Median(times_, peer);
        std::printf("%s raster of %d pages, median times: %s %.2f ms, %s %.2f ms: ratio %.2f\n", raster, kPages,
                    ours.c_str(), a, peer.c_str(), b, a / b);
        // The processor time of the process itself: steadier than the wall clock on a busy machine.
        if (!cpu_.count("Filter/" + ours) || !cpu_.count("Filter/" + peer)) return;
        const double ca = Median(cpu_, ours), cb = Median(cpu_, peer);
        std::printf("  median processor times: %.2f ms, %.2f ms: ratio %.2f\n", ca, cb, ca / cb);
    }

    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, std::vector<double>> cpu_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Ratios();
    fs::remove_all(Prepare().folder);
    benchmark::Shutdown();
    return 0;
}
