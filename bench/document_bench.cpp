// KTD read and write, CSV import and export, for a full document of 4000 two-line pages.
#include "bench/bench_document.h"
#include "editor/core/csv_file.h"
#include "editor/core/ktd_file.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using namespace k7::editor;

// A full document: 4000 two-line pages.
struct Setup : BenchDocument {
    // Each benchmark builds its own 4000-page document and folder before its timed loop, so
    // building them is not timed.
    Setup() : BenchDocument(4000) {}
};

void BM_KtdSave(benchmark::State& state) {
    Setup s;
    // Each iteration overwrites the same doc.ktd in the setup folder.
    for (auto _ : state) benchmark::DoNotOptimize(SaveKtdFile(s.doc, s.dir / "doc.ktd", s.messages));
}
BENCHMARK(BM_KtdSave)->Unit(benchmark::kMillisecond);

void BM_KtdEncode(benchmark::State& state) {
    Setup s;
    // Takes only the document, with no path or messages, unlike SaveKtdFile above.
    for (auto _ : state) benchmark::DoNotOptimize(EncodeKtd(s.doc));
}
BENCHMARK(BM_KtdEncode)->Unit(benchmark::kMillisecond);

void BM_KtdOpen(benchmark::State& state) {
    Setup s;
    // The file is written once, before timing. Reading goes into a separate target document so
    // that the source stays as built.
    SaveKtdFile(s.doc, s.dir / "doc.ktd", s.messages);
    CKestrelProPCDoc target(s.defaults, s.cp);
    for (auto _ : state) benchmark::DoNotOptimize(OpenKtdFile(target, s.dir / "doc.ktd", s.messages));
    // Every iteration opens into the same target. A count other than 4000 after many opens shows
    // either a failed read or pages piling up across opens.
    if (target.PageCount() != 4000) state.SkipWithError("wrong page count");
}
BENCHMARK(BM_KtdOpen)->Unit(benchmark::kMillisecond);

void BM_CsvExport(benchmark::State& state) {
    Setup s;
    for (auto _ : state) benchmark::DoNotOptimize(ExportCsv(s.doc, s.dir / "doc.csv", s.messages));
}
BENCHMARK(BM_CsvExport)->Unit(benchmark::kMillisecond);

void BM_CsvImport(benchmark::State& state) {
    Setup s;
    ExportCsv(s.doc, s.dir / "doc.csv", s.messages);
    CKestrelProPCDoc target(s.defaults, s.cp);
    for (auto _ : state)
        benchmark::DoNotOptimize(ImportCsv(target, s.dir / "doc.csv", LoadMode::Replace, s.two_lines, s.messages));
    if (target.PageCount() != 4000) state.SkipWithError("wrong page count");
}
BENCHMARK(BM_CsvImport)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
