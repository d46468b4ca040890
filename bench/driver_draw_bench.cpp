// Drawing through the graphics driver's hooks: a landscape page of length 1500 with 1000 gray
// rectangles, 1000 lines and a halftoned photo over the whole page, encoded and spooled;
// time per page on one-bit pages (the driver's gray fills, and the engine's), and on
// eight-bit pages.
#include "bench/discard_output.h"
#include "driver/common/selfdmode.h"
#include "driver/ddi/devmode.h"
#include "driver/ddi/host/host.h"
#include "driver/ddi/engine/render.h"
#include "driver/render/entry_points.h"
#include "platform/printer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <vector>

namespace {

using namespace k7;

using bench::Discard;

// Built once per benchmark, so every page draws exactly the same rectangles and lines.
struct Scene {
    std::vector<std::pair<ddi::Rect, std::uint32_t>> rects;
    std::vector<std::pair<ddi::Point, ddi::Point>> lines;
};

class Job {
public:
    // Unlike driver_bench, the orientation is not set, so it stays as the printer's stored mode
    // has it. Only the paper length, the dither fields and GraphicsDither are overridden before
    // the device is enabled.
    Job(std::int32_t dither_mode, std::int32_t dither_option)
        : printer_(platform::PrinterStore(std::filesystem::temp_directory_path() / "k7-bench-printers"), u"K-7Duo"),
          handle_{&printer_, &output_},
          device_(table_, handle_, u"K-7Duo") {
        table_.Enable(&DrvEnableDriver);
        drv::SelfDMode mode;
        drv::CfcConvertSelfDMode(mode.bytes, {}, &printer_, u"K-7Duo", 0, drv::kConvertCopyDevMode, 16);
        mode.SetU16(ddi::devmode::kPaperLength, 1500);
        // The kFieldPaperSize bit is added to kFields along with the new length set above.
        mode.SetU32(ddi::devmode::kFields, mode.U32(ddi::devmode::kFields) | ddi::devmode::kFieldPaperSize);
        mode.Set(drv::Field::DitherMode, dither_mode);
        mode.Set(drv::Field::DitherOption, dither_option);
        mode.Set(drv::Field::GraphicsDither, 1);
        device_.Enable(std::span(mode.bytes).first(drv::kDevModeSize));
        device_.EnableSurface();
        device_.StartDoc(u"bench", 0);
    }
    ddi::Size PageSize() const {
        return {static_cast<std::int32_t>(device_.Gdi().horz_res), static_cast<std::int32_t>(device_.Gdi().vert_res)};
    }
    // Draws the photo over the whole page first, then the rectangles and lines on top. Writing
    // "call && ok" rather than "ok && call" keeps every drawing call running after an earlier
    // failure, while still returning false.
    bool Print(const Scene& scene, const ddi::SourceBitmap& photo) {
        const ddi::Size page = PageSize();
        return device_.PrintPage([&](ddi::PageCanvas& canvas) {
            bool ok = canvas.StretchBlt(photo, {0, 0, page.cx, page.cy}, ddi::kStretchHalftone);
            for (const auto& [rect, colour] : scene.rects) ok = canvas.FillRect(rect, colour) && ok;
            // 0x000000 draws every line in black.
            for (const auto& [from, to] : scene.lines) ok = canvas.Line(from, to, 0x000000) && ok;
            return ok;
        });
    }

private:
    platform::Printer printer_;
    Discard output_;
    ddi::PrinterHandle handle_;
    ddi::DriverTable table_;
    ddi::Device device_;
};

// Seed 11 makes the scene the same on every run. in(n) returns 0 to n-1, so the page size must be
// positive in both directions.
Scene MakeScene(ddi::Size page) {
    std::mt19937 random(11);
    auto in = [&](std::int32_t n) { return static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(n)); };
    Scene scene;
    for (int i = 0; i < 1000; ++i) {
        const std::int32_t x = in(page.cx), y = in(page.cy);
        // Equal red, green and blue bytes: for example, in(256) = 0x80 gives 0x808080.
        const std::uint32_t gray = static_cast<std::uint32_t>(in(256)) * 0x010101;
        // Rectangles are 1 to 120 wide and 1 to 40 high, and may run past the page edge when x or
        // y is near it.
        scene.rects.push_back({{x, y, x + 1 + in(120), y + 1 + in(40)}, gray});
        scene.lines.push_back({{in(page.cx), in(page.cy)}, {in(page.cx), in(page.cy)}});
    }
    return scene;
}

// A colour photo of half the page's resolution: smooth shading with grain.
ddi::SourceBitmap MakePhoto(ddi::Size page) {
    // Half the page in each direction, so Print's halftone stretch doubles it back to the full
    // page.
    const ddi::Size size{page.cx / 2, page.cy / 2};
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(size.cx) * static_cast<std::size_t>(size.cy) * 3);
    std::mt19937 random(5);
    for (std::int32_t y = 0; y < size.cy; ++y) {
        for (std::int32_t x = 0; x < size.cx; ++x) {
            std::uint8_t* p =
                &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size.cx) + static_cast<std::size_t>(x)) *
                     3];
            // Grain ranges from -16 to 15.
            const int grain = static_cast<int>(random() % 32) - 16;
            // Red ramps from left to right and green from top to bottom: at x = cx/2 red is about
            // 127 before grain. Blue stays between 64 and 188.
            p[0] = static_cast<std::uint8_t>(std::clamp(255 * x / size.cx + grain, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp(255 * y / size.cy + grain, 0, 255));
            p[2] = static_cast<std::uint8_t>(std::clamp(128 + grain * 4, 0, 255));
        }
    }
    // The stride is cx*3, matching the unpadded rows above.
    return *ddi::SourceBitmap::FromColour(size, ddi::BitmapFormat::kTwentyFourBit, rgb,
                                          static_cast<std::size_t>(size.cx) * 3);
}

// The job, scene and photo are built outside the loop, so only drawing, encoding and spooling are
// timed.
void DrawPage(benchmark::State& s, std::int32_t dither_mode, std::int32_t dither_option) {
    Job job(dither_mode, dither_option);
    const Scene scene = MakeScene(job.PageSize());
    const ddi::SourceBitmap photo = MakePhoto(job.PageSize());
    for (auto _ : s) {
        if (!job.Print(scene, photo)) s.SkipWithError("the driver refused a drawing call");
    }
    s.counters["pages_per_second"] =
        benchmark::Counter(static_cast<double>(s.iterations()), benchmark::Counter::kIsRate);
}

// Dither mode 0 with option 1: the one-bit page using the driver's gray fills.
void BM_OneBitPageDriverFills(benchmark::State& s) { DrawPage(s, 0, 1); }
// Option 0 leaves the gray fills to the engine on the same one-bit page.
void BM_OneBitPageEngineFills(benchmark::State& s) { DrawPage(s, 0, 0); }
// Dither mode 1 gives eight-bit pages.
void BM_EightBitPage(benchmark::State& s) { DrawPage(s, 1, 1); }

BENCHMARK(BM_OneBitPageDriverFills)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneBitPageEngineFills)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightBitPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
