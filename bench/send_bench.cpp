// Send composition to memory for a full document of 4000 pages with mixed formats.
#include "editor/core/send_job.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace k7::editor;

// 4000 pages of 20-character lines; formats vary so every record form is built.
std::vector<std::unique_ptr<CPageObj>> MakeDocument() {
    // Each page is placed in the vector before its fields are set, so the vector owns every page
    // from the moment it exists.
    std::vector<std::unique_ptr<CPageObj>> pages;
    for (std::size_t i = 0; i < 4000; ++i) {
        CPageObj& page = *pages.emplace_back(std::make_unique<CPageObj>());
        int k = static_cast<int>(i);
        // The format fields cycle with moduli 3, 6, 4, 2, 3, 2 and 5, so their mix repeats every
        // 60 pages; page 7, for example, gets direction 1, frame 1, size 3, one line count,
        // spacing 1, a cut of 15 and lettering 2.
        page.PrintDirection = k % 3;
        page.PrintFrame = k % 6;
        page.CharacterSize = k % 4;
        page.LineCount = k % 2;
        page.CharacterSpacing = k % 3;
        page.CutLength = k % 2;
        // Cut lengths run from 8 to 150 as k % 143 runs from 0 to 142.
        page.CutLengthVal = 8 + k % 143;
        // Lettering varies only on pages that have a cut length and is 0 on all other pages.
        page.Lettering = page.CutLength ? k % 5 : 0;
        page.RepeatPrint = 1 + k % 100;
        page.FirstLine = "CABLE-" + std::to_string(100000 + k) + "-ABCDEFG";
        page.SecondLine = "LINE2-" + std::to_string(200000 + k) + "-HIJKLMN";
    }
    return pages;
}

void BM_ComposeSend4000Pages(benchmark::State& state) {
    std::vector<std::unique_ptr<CPageObj>> pages = MakeDocument();
    SendChoices choices;
    choices.store = true;
    choices.store_choice = {1, "CABLES"};
    choices.print = true;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::optional<std::string> stream = ComposeSend(pages, choices);
        // Each iteration overwrites the size, so the counter reported after the loop is the size
        // of the last stream composed.
        bytes = stream->size();
        benchmark::DoNotOptimize(stream);
    }
    state.counters["stream_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ComposeSend4000Pages)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
