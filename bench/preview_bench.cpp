// Piece geometry of a full document of 4000 pages (target under 16 ms), the preflight figures
// of the same document, and the preview of one page (target under 4 ms).
#include "editor/core/piece_geometry.h"
#include "editor/core/preflight.h"
#include "editor/preview/piece_renderer.h"
#include "platform/codepage.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace k7::editor;

const k7::platform::CodePage& Cp() {
    static const k7::platform::CodePage cp(932);
    return cp;
}

// Two-line pages cycling through the directions, frames, sizes, spacings and alignments.
const std::vector<std::unique_ptr<CPageObj>>& Pages() {
    static const std::vector<std::unique_ptr<CPageObj>> pages = [] {
        std::vector<std::unique_ptr<CPageObj>> out;
        for (int i = 0; i < 4000; ++i) {
            PageFormat f;
            f.PrintDirection = i % 3 == 2 ? 0 : i % 3;
            f.PrintFrame = i % 6;
            f.CharacterSize = i % 4;
            f.LineCount = 1;
            f.CharacterSpacing = i % 3;
            f.Lettering = i % 5;
            f.RepeatPrint = 1 + i % 7;
            auto page = std::make_unique<CPageObj>(f);
            page->FirstLine = "CB-" + std::to_string(10000 + i) + "\x82\xA0";
            page->SecondLine = "(" + std::to_string(i) + ")";
            out.push_back(std::move(page));
        }
        return out;
    }();
    return pages;
}

void BM_GeometryOf4000Pages(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& page : Pages()) benchmark::DoNotOptimize(GeometryOf(*page, Cp()));
}
BENCHMARK(BM_GeometryOf4000Pages)->Unit(benchmark::kMillisecond);

void BM_PreflightOf4000Pages(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(PreflightOf(Pages(), Cp()));
}
BENCHMARK(BM_PreflightOf4000Pages)->Unit(benchmark::kMillisecond);

// A two-line framed page of 20 characters at the pane's usual 8 pixels per mm.
void BM_PreviewOnePage(benchmark::State& state) {
    k7::preview::PieceRenderer renderer(Cp());
    CPageObj page;
    page.PrintFrame = 3;
    page.LineCount = 1;
    page.FirstLine = "PANEL-A7 TERMINAL 12";
    page.SecondLine = "X1-24 (\x82\xA0)";
    for (auto _ : state) benchmark::DoNotOptimize(renderer.Piece(page, 8));
}
BENCHMARK(BM_PreviewOnePage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qt_argc = 1;
    QGuiApplication app(qt_argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
