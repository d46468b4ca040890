// Page data stream encoding of the graphics driver: pages per second for a landscape piece of
// length 1500 and a portrait "Label 9mm" page, encoding alone and drawn through the hooks.
#include "bench/discard_output.h"
#include "driver/ddi/host/host.h"
#include "driver/render/device_state.h"
#include "driver/render/entry_points.h"
#include "driver/render/page_output.h"
#include "platform/printer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <vector>

namespace {

using namespace k7;

using bench::Discard;

// Members are initialized in declaration order. handle takes the addresses of printer and output,
// and device takes table and handle, so this order is required.
struct Job {
    explicit Job(bool portrait, std::int16_t length)
        : printer(platform::PrinterStore(std::filesystem::temp_directory_path() / "k7-bench-printers"), u"K-7Duo"),
          handle{&printer, &output},
          device(table, handle, u"K-7Duo") {
        // The table must hold the driver's entry points before device.Enable calls through it.
        table.Enable(&DrvEnableDriver);
        drv::SelfDMode mode;
        // Fills mode.bytes from the printer's stored mode (kConvertCopyDevMode) before the fields
        // below are overridden.
        drv::CfcConvertSelfDMode(mode.bytes, {}, &printer, u"K-7Duo", 0, drv::kConvertCopyDevMode, 16);
        // 1 selects portrait and 2 landscape. The kFields bit set below marks the orientation as
        // given, alongside the paper length.
        mode.SetU16(ddi::devmode::kOrientation, portrait ? 1 : 2);
        mode.SetU16(ddi::devmode::kPaperLength, static_cast<std::uint16_t>(length));
        mode.SetU32(ddi::devmode::kFields, mode.U32(ddi::devmode::kFields) | ddi::devmode::kFieldOrientation);
        device.Enable(std::span(mode.bytes).first(drv::kDevModeSize));
        device.EnableSurface();
        device.StartDoc(u"bench", 0);
        // Queried only after StartDoc. Encode reads bitmap_view from this state.
        state = render::CfgQueryMyDevice(device.Driver());
    }
    // Random dots over the whole page, a quarter of them printed.
    ddi::SourceBitmap Image() const {
        // The image covers the device's full resolution in dots.
        ddi::Size size{static_cast<std::int32_t>(device.Gdi().horz_res), static_cast<std::int32_t>(device.Gdi().vert_res)};
        // Bytes per row rounded up to whole bytes: for example, 83 dots give (83+7)/8 = 11 bytes.
        std::size_t row = (static_cast<std::size_t>(size.cx) + 7) / 8;
        std::vector<std::uint8_t> rows(row * static_cast<std::size_t>(size.cy));
        std::mt19937 random(7);
        // The fixed seed 7 gives the same image on every run.
        for (auto& b : rows) b = static_cast<std::uint8_t>(random() & random());
        return *ddi::SourceBitmap::FromOneBit(size, rows, row);
    }

    platform::Printer printer;
    Discard output;
    ddi::PrinterHandle handle;
    ddi::DriverTable table;
    ddi::Device device;
    render::DeviceState* state = nullptr;
};

void Encode(benchmark::State& s, bool portrait, std::int16_t length) {
    Job job(portrait, length);
    // Starts one page through the driver table so the state's page bitmap exists before it is
    // filled below.
    job.device.Table().Get<ddi::FunctionIndex::kStartPage>()(job.device.Surface());
    // A page of random dots, encoded again and again (each encoding inverts it in place).
    ddi::SurfaceObject* bitmap = job.state->bitmap_view;
    std::mt19937 random(7);
    // An OR of two draws sets about three quarters of the bits. Because each encoding inverts the
    // page, successive iterations alternate between the two densities.
    for (std::size_t i = 0; i < bitmap->bits_size; ++i) bitmap->bits[i] = static_cast<std::uint8_t>(random() | random());
    for (auto _ : s) {
        // Each iteration encodes the page memory and writes it to the spool. The bytes go to
        // Discard, so only the driver's work is timed.
        render::UdgSendPageMemory(*job.state);
        render::RtgWriteSpoolFlash(*job.state);
    }
    // kIsRate divides the iteration count by the elapsed seconds, giving pages per second.
    s.counters["pages_per_second"] = benchmark::Counter(static_cast<double>(s.iterations()), benchmark::Counter::kIsRate);
}

void DrawAndEncode(benchmark::State& s, bool portrait, std::int16_t length) {
    Job job(portrait, length);
    auto image = job.Image();
    // Each iteration is a whole page through the hooks, from page start to end, copying the same
    // image at the origin.
    for (auto _ : s) job.device.PrintPage([&](ddi::PageCanvas& page) { return page.CopyBits(image, {0, 0}); });
    s.counters["pages_per_second"] = benchmark::Counter(static_cast<double>(s.iterations()), benchmark::Counter::kIsRate);
}

void BM_EncodeLandscape1500(benchmark::State& s) { Encode(s, false, 1500); }
// The portrait "Label 9mm" page uses a paper length of 300.
void BM_EncodePortraitLabel9mm(benchmark::State& s) { Encode(s, true, 300); }
void BM_PrintLandscape1500(benchmark::State& s) { DrawAndEncode(s, false, 1500); }
void BM_PrintPortraitLabel9mm(benchmark::State& s) { DrawAndEncode(s, true, 300); }

BENCHMARK(BM_EncodeLandscape1500);
BENCHMARK(BM_EncodePortraitLabel9mm);
BENCHMARK(BM_PrintLandscape1500);
BENCHMARK(BM_PrintPortraitLabel9mm);

}  // namespace

BENCHMARK_MAIN();
