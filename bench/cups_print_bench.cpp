// A document printed with lp on a socket:// queue of a private scheduler, from lp until the
// printer (a loopback listener) has the whole job: the K-7Duo queue against a queue of
// CUPS's own label driver (model "dymo.ppd" of the sample driver file) on the same PDF.
// Run by bench/run_print_bench.sh, which starts the scheduler, the listener and both queues.
// The ratio of the two medians is printed after the table.
#include "bench/run_program.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using k7::bench::Env;
using k7::bench::Run;

// Jobs the listener has stored whole.
std::size_t PrintedJobs() {
    std::size_t n = 0;
    for (const auto& entry : fs::directory_iterator(Env("K7_BENCH_PRINTED")))
        if (entry.path().extension() == ".prn") ++n;
    return n;
}

void Print(benchmark::State& state, const char* queue) {
    const std::string document = Env("K7_BENCH_DOC");
    for (auto _ : state) {
        const std::size_t before = PrintedJobs();
        if (!Run({"lp", "-d", queue, document})) {
            state.SkipWithError("lp failed");
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (PrintedJobs() == before) {
            if (std::chrono::steady_clock::now() > deadline) {
                state.SkipWithError("the job did not reach the printer within 60 s");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
}

BENCHMARK_CAPTURE(Print, k7duo, "K-7Duo")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Print, label_driver, "Label")->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps each queue's median time per job (or its only run) so that the ratio can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string queue = run.benchmark_name().find("k7duo") != std::string::npos ? "K-7Duo" : "label";
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[queue] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration && !medians_.count(queue))
                medians_[queue] = run.GetAdjustedRealTime();
        }
    }
    void Ratio() const {
        if (!medians_.count("K-7Duo") || !medians_.count("label")) return;
        std::printf("median per job: K-7Duo %.1f ms, label driver %.1f ms: ratio %.2f\n", medians_.at("K-7Duo"),
                    medians_.at("label"), medians_.at("K-7Duo") / medians_.at("label"));
    }

private:
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Ratio();
    benchmark::Shutdown();
    return 0;
}
