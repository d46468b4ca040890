// KTD read and write, CSV import and export, for a full document of 4000 two-line pages.
#include "editor/core/csv_file.h"
#include "editor/core/default_format.h"
#include "editor/core/document.h"
#include "editor/core/ktd_file.h"
#include "platform/codepage.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

using namespace k7::editor;

// A private folder with a profile, the default format, a code page and a full document.
struct Setup {
    std::filesystem::path dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "k7bench.XXXXXX").string();
        return std::filesystem::path(mkdtemp(tmpl.data()));
    }();
    DefaultFormat defaults{k7::platform::Profile(dir / "K-7DuoPC.conf")};
    k7::platform::CodePage cp{932};
    CKestrelProPCDoc doc{defaults, cp};
    RecordingMessages messages;
    PageFormat two_lines = [] {
        PageFormat f;
        f.LineCount = 1;
        return f;
    }();

    Setup() {
        for (int i = 0; i < 4000; ++i) {
            auto page = std::make_unique<CPageObj>(two_lines);
            page->FirstLine = "CABLE-" + std::to_string(100000 + i) + "-ABC";
            page->SecondLine = "\"W\"," + std::to_string(i) + "-\x82\xA0\x82\xA0";
            page->RepeatPrint = 1 + i % 100;
            doc.AppendPage(std::move(page));
        }
    }
    ~Setup() { std::filesystem::remove_all(dir); }
};

void BM_KtdSave(benchmark::State& state) {
    Setup s;
    for (auto _ : state) benchmark::DoNotOptimize(SaveKtdFile(s.doc, s.dir / "doc.ktd", s.messages));
}
BENCHMARK(BM_KtdSave)->Unit(benchmark::kMillisecond);

void BM_KtdEncode(benchmark::State& state) {
    Setup s;
    for (auto _ : state) benchmark::DoNotOptimize(EncodeKtd(s.doc));
}
BENCHMARK(BM_KtdEncode)->Unit(benchmark::kMillisecond);

void BM_KtdOpen(benchmark::State& state) {
    Setup s;
    SaveKtdFile(s.doc, s.dir / "doc.ktd", s.messages);
    CKestrelProPCDoc target(s.defaults, s.cp);
    for (auto _ : state) benchmark::DoNotOptimize(OpenKtdFile(target, s.dir / "doc.ktd", s.messages));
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
