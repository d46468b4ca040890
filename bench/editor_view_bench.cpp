// The editor's view under load: refilling the grid for 4000 pages, pasting 1000 pages, numbering
// 256 pages into a 3700-page document (each including the grid refill), and the memory of an
// editor window holding 4000 pages. Runs under the offscreen platform.
#include "editor/core/default_format.h"
#include "editor/core/document.h"
#include "editor/core/messages.h"
#include "editor/core/page_list_archive.h"
#include "editor/ui/main_frame.h"
#include "editor/ui/main_view.h"
#include "editor/ui/page_clipboard.h"
#include "platform/codepage.h"
#include "platform/spooler.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

using namespace k7;
using namespace k7::editor;

// Answers the numbering dialog without a window: Hexadecimal 00 to FF.
class NumberingPort : public ui::CMainViewDlg {
public:
    using CMainViewDlg::CMainViewDlg;
    std::optional<NumberingChoice> NumberingDialog(int) override {
        return NumberingChoice{NumberingMode::Hexadecimal, "0", "FF", NumberingPadding::Zero};
    }
};

struct Editor {
    Editor() : defaults(platform::Profile("/dev/null")), doc(defaults, cp) {}
    void Fill(std::size_t count) {
        while (doc.PageCount() < count) {
            auto page = doc.NewPage();
            page->FirstLine = "X1-" + std::to_string(doc.PageCount() + 1);
            page->RepeatPrint = 2;
            doc.AppendPage(std::move(page));
        }
    }
    platform::CodePage cp{1252};
    DefaultFormat defaults;
    CKestrelProPCDoc doc;
    RecordingMessages messages;
    ui::QtPageClipboard clipboard;
    RememberedMedia remembered;
};

// The view shown at a usual size, so that each step also lays out and paints the grid.
void Show(ui::CMainViewDlg& view) {
    view.resize(900, 600);
    view.show();
    view.Reset();
    QApplication::processEvents();
}

long ResidentKib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

void BM_RefillGrid4000(benchmark::State& state) {
    Editor e;
    e.Fill(4000);
    ui::CMainViewDlg view(e.doc, e.clipboard, e.messages, e.remembered);
    Show(view);
    for (auto _ : state) {
        view.Refresh();
        QApplication::processEvents();
    }
    state.counters["rows"] = view.Operations().GridRows();
}
BENCHMARK(BM_RefillGrid4000)->Unit(benchmark::kMillisecond);

void BM_Paste1000Pages(benchmark::State& state) {
    Editor e;
    e.Fill(1000);
    ui::CMainViewDlg view(e.doc, e.clipboard, e.messages, e.remembered);
    Show(view);
    e.clipboard.PutPages(WritePageList(e.doc.Pages()), {});
    e.Fill(2000);
    for (auto _ : state) {
        state.PauseTiming();
        while (e.doc.PageCount() > 2000) e.doc.DeletePage(0);
        view.Reset();
        state.ResumeTiming();
        view.Operations().PagePaste();
        QApplication::processEvents();
    }
    state.counters["pages_after"] = static_cast<double>(e.doc.PageCount());
}
BENCHMARK(BM_Paste1000Pages)->Unit(benchmark::kMillisecond);

void BM_Numbering256Into3700(benchmark::State& state) {
    Editor e;
    e.Fill(3700);
    NumberingPort view(e.doc, e.clipboard, e.messages, e.remembered);
    Show(view);
    for (auto _ : state) {
        state.PauseTiming();
        while (e.doc.PageCount() > 3700) e.doc.DeletePage(1);
        e.doc.PageAt(0)->FirstLine = "No.";
        view.Reset();
        view.Operations().OnEditorFocus(EditorFocus::FirstLine);
        state.ResumeTiming();
        view.Operations().Numbering(3);
        QApplication::processEvents();
    }
    state.counters["pages_after"] = static_cast<double>(e.doc.PageCount());
}
BENCHMARK(BM_Numbering256Into3700)->Unit(benchmark::kMillisecond);

// Not a timing: the resident memory of the process before and after an editor window with
// 4000 pages is built and shown.
void BM_MemoryWith4000Pages(benchmark::State& state) {
    long before = ResidentKib();
    Editor e;
    e.Fill(4000);
    ui::FrameSetup setup;
    setup.spooler = platform::MakeDirSpooler("/tmp/k7duo-bench-spool");
    ui::CMainFrame frame(e.doc, e.clipboard, e.messages, std::move(setup));
    frame.show();
    QApplication::processEvents();
    long after = ResidentKib();
    for (auto _ : state) benchmark::DoNotOptimize(frame.View());
    state.counters["rss_kib"] = static_cast<double>(after);
    state.counters["window_kib"] = static_cast<double>(after - before);
}
BENCHMARK(BM_MemoryWith4000Pages)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
