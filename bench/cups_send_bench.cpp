// Sending a 4000-page document through a CUPS scheduler with k7duo, against `lp -o raw`
// submitting the same bytes. Run by bench/run_cups_bench.sh, which starts a private cupsd.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Runs a program with stdout and stderr discarded; false unless it exits 0.
bool Run(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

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
