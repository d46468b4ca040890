// Undo and redo against the one-frame budget (16 ms) in a 3700-page document: a Delete of
// 1000 pages and a numbering that made 256 pages. The peer is a whole-document copy, what a
// snapshot history would pay for every step.
#include "bench/bench_document.h"
#include "editor/core/numbering_generator.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace k7::editor;

struct Setup : BenchDocument {
    Setup() : BenchDocument(3700) {}
};

// One iteration is an undo and a redo.
void BM_UndoRedoDelete1000(benchmark::State& state) {
    Setup s;
    s.doc.Record(std::make_unique<PageRunStep>(UndoAction::Delete, 1000, s.doc.TakePages(1000, 1000), 0));
    for (auto _ : state) {
        s.doc.Undo();
        s.doc.Redo();
    }
    if (s.doc.PageCount() != 2700) state.SkipWithError("wrong page count");
}
BENCHMARK(BM_UndoRedoDelete1000)->Unit(benchmark::kMicrosecond);

void BM_UndoRedoNumbering256(benchmark::State& state) {
    Setup s;
    std::vector<std::unique_ptr<CPageObj>> before;
    before.push_back(std::make_unique<CPageObj>(*s.doc.PageAt(100)));
    NumberingChoice choice{NumberingMode::Hexadecimal, "00", "FF", NumberingPadding::Zero};
    NumberingResult result = NumberDocumentPage(s.doc, 100, 0, 0, choice);
    s.doc.Record(std::make_unique<PageRunStep>(UndoAction::Numbering, 100, std::move(before), result.made));
    for (auto _ : state) {
        s.doc.Undo();
        s.doc.Redo();
    }
    if (s.doc.PageCount() != 3955) state.SkipWithError("wrong page count");
}
BENCHMARK(BM_UndoRedoNumbering256)->Unit(benchmark::kMicrosecond);

// The peer: copying every page of the document once.
void BM_WholeDocumentCopy(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        std::vector<CPageObj> copy;
        copy.reserve(s.doc.PageCount());
        for (const auto& page : s.doc.Pages()) copy.push_back(*page);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_WholeDocumentCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
