// Sending a 4000-page document through a CUPS scheduler with k7duo, against `lp -o raw`
// submitting the same bytes. Run by bench/run_cups_bench.sh, which starts a private cupsd.
#include "bench/run_program.h"

#include <benchmark/benchmark.h>

namespace {

using k7::bench::Env;
using k7::bench::Run;

// k7duo reads the KTD file, composes the job and writes it to the queue.
void BM_K7duoSend(benchmark::State& state) {
    for (auto _ : state)
        if (!Run({Env("K7DUO"), "send", Env("K7_BENCH_KTD")})) state.SkipWithError("k7duo send failed");
}

// lp submits the job's bytes as they are.
void BM_LpRaw(benchmark::State& state) {
    for (auto _ : state)
        if (!Run({"lp", "-d", "K-7Duo", "-o", "raw", "-t", "K-7DuoPC Document", Env("K7_BENCH_JOB")}))
            state.SkipWithError("lp failed");
}

BENCHMARK(BM_K7duoSend)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_LpRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
