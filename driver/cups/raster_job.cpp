// The raster job: device life cycle through the driver's entry points, page by page.
#include "driver/cups/raster_job.h"

#include "driver/common/media_table.h"
#include "driver/common/selfdmode.h"
#include "driver/cups/driver_module.h"
#include "driver/cups/page_composer.h"
#include "driver/ddi/host.h"
#include "platform/printer.h"
#include "platform/printer_store.h"
#include "platform/utf16.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>

namespace k7::cups {
namespace {

using drv::Field;

// The device of a job and the settings it was made with.
class JobDevice {
public:
    JobDevice(const ddi::DriverTable& table, ddi::PrinterHandle& handle, platform::Printer& printer,
              const FilterJob& job, FilterLog& log)
        : table_(table), handle_(handle), printer_(printer), job_(job), log_(log) {}

    // Makes the device for these settings, or moves the job to a new device when they
    // differ from the current ones, as an application that changes settings mid-job does.
    bool Use(const PageSettings& settings) {
        auto devmode = BuildDevMode(settings, printer_);
        if (device_ && devmode == devmode_) return true;
        if (!device_) {
            device_ = std::make_unique<ddi::Device>(table_, handle_, printer_.Name());
            if (!device_->Enable(devmode) || !device_->EnableSurface()) return Failed("refused the device");
            if (!device_->StartDoc(platform::Utf8ToUtf16(job_.title), job_.job_id))
                return Failed("could not start the document");
        } else if (!device_->Reset(devmode)) {
            return Failed("could not take the new settings");
        }
        devmode_ = devmode;
        // The record the driver made from the device mode: the same conversion it runs.
        drv::CfcConvertSelfDMode(record_.bytes, devmode, &printer_, printer_.Name(), 0,
                                 drv::kConvertCopyRecord | drv::kConvertMergeAlways, 1);
        ReadInkCells();
        return true;
    }

    DevicePage Page() const {
        const ddi::GdiInfo& g = device_->Gdi();
        int resolution = record_.Get(Field::ResolutionIndex);
        return {static_cast<std::int32_t>(g.horz_res), static_cast<std::int32_t>(g.vert_res), g.phys_offset.x,
                g.phys_offset.y, g.phys_size.cx, g.phys_size.cy, record_.Get(Field::Orientation) != drv::kPortrait,
                drv::UduGetDevResoListHorz(record_, resolution)};
    }
    const InkCells& Cells() const { return cells_; }
    const drv::SelfDMode& Record() const { return record_; }
    ddi::Device* Device() { return device_.get(); }

    bool Print(const ddi::SourceBitmap& image) {
        if (device_->PrintPage([&](ddi::PageCanvas& page) { return page.CopyBits(image, {0, 0}); })) return true;
        return Failed("could not print the page");
    }

    bool End() {
        if (!device_) return true;
        bool ok = device_->EndDoc() || Failed("could not end the document");
        device_.reset();
        return ok;
    }

private:
    bool Failed(const std::string& what) {
        log_.Error("the printer driver " + what + " (error " + std::to_string(ddi::GetLastError()) + ")");
        return false;
    }

    // The driver's dither cell of every gray level; where the driver leaves a colour to the
    // engine or its surface takes gray levels, levels are split at the middle.
    void ReadInkCells() {
        cells_ = ThresholdCells();
        auto dither = table_.Get<ddi::FunctionIndex::kDitherColor>();
        if (!dither || device_->Gdi().bits_per_pixel != 1) return;
        constexpr std::uint32_t kDitheredByDriver = 1;
        for (std::uint32_t level = 0; level < 256; ++level) {
            std::uint32_t cell[16] = {};
            if (dither(device_->Driver(), 0, level * 0x010101u, cell) != kDitheredByDriver) return;
            // A cell row is four bytes of 8 dots, bit 7 of the first byte leftmost; a set bit
            // is white (palette index 1).
            for (std::size_t row = 0; row < 16; ++row) {
                std::uint32_t ink = 0;
                for (int x = 0; x < 32; ++x) {
                    const std::uint32_t byte = (cell[row] >> (8 * (x / 8))) & 0xFF;
                    if (!((byte >> (7 - x % 8)) & 1)) ink |= 1u << x;
                }
                cells_[level][row] = ink;
            }
        }
    }

    const ddi::DriverTable& table_;
    ddi::PrinterHandle& handle_;
    platform::Printer& printer_;
    const FilterJob& job_;
    FilterLog& log_;
    std::unique_ptr<ddi::Device> device_;
    std::array<std::uint8_t, drv::kDevModeSize> devmode_{};
    drv::SelfDMode record_;
    InkCells cells_{};
};

std::string MediumText(const drv::SelfDMode& record) {
    const int row = drv::UduGetPaperListIndex(record, record.Get(Field::PaperSize));
    std::u16string name;
    if (row >= 0) {
        char16_t buffer[64] = {};
        drv::UduGetPaperListName(record, row, buffer);
        name = buffer;
    }
    std::ostringstream text;
    text << platform::Utf16ToUtf8(name) << ", pieces of " << record.Get(Field::PaperLength) / 10 << " mm";
    return text.str();
}

}  // namespace

int RunRasterJob(const FilterJob& job, ByteSource& input, ddi::SpoolOutput& output, FilterLog& log,
                 const volatile std::sig_atomic_t* canceled) {
    platform::Printer printer(platform::PrinterStore::Default(), job.printer);
    printer.AddJob({job.job_id, platform::Utf8ToUtf16(job.title)});
    const std::string path = platform::Utf16ToUtf8(printer.Driver3().driver_path);
    DriverModule module(path);
    if (!module.Entry()) {
        log.Error("cannot load the printer driver: " + module.Error());
        return 1;
    }
    ddi::DriverTable table;
    if (!table.Enable(module.Entry())) {
        log.Error("the printer driver " + path + " cannot be enabled (error " + std::to_string(ddi::GetLastError()) +
                  ")");
        return 1;
    }
    ddi::PrinterHandle handle{&printer, &output};
    RasterReader reader(input);
    PageComposer composer;
    std::vector<std::uint8_t> row;
    bool ok = true;
    int pages = 0;
    std::string announced;
    {
        JobDevice device(table, handle, printer, job, log);
        RasterPage page;
        while (ok && !*canceled && reader.NextPage(&page)) {
            PageSettings settings = SettingsForPage(page, job.request);
            // The rasterizer has already turned the page for the job's orientation: a raster
            // page is portrait unless the job asks for a landscape surface.
            if (!settings.orientation) settings.orientation = drv::kPortrait;
            if (settings.length_outside)
                log.Warning("page " + std::to_string(reader.PageNumber()) + " is " +
                            std::to_string(std::lround(page.page_size[1] * 25.4 / 72)) +
                            " mm long; pieces are 8 to 150 mm, so it is printed " +
                            std::to_string(*settings.length / 10) + " mm long");
            if (!device.Use(settings)) {
                ok = false;
                break;
            }
            const DevicePage geometry = device.Page();
            if (page.resolution[0] != static_cast<std::uint32_t>(geometry.dpi) ||
                page.resolution[1] != static_cast<std::uint32_t>(geometry.dpi)) {
                log.Error("page " + std::to_string(reader.PageNumber()) + " has " + std::to_string(page.resolution[0]) +
                          " x " + std::to_string(page.resolution[1]) + " dpi; the printer prints at " +
                          std::to_string(geometry.dpi) + " dpi");
                ok = false;
                break;
            }
            if (std::string medium = MediumText(device.Record()); medium != announced) {
                log.Info("Printing on " + medium);
                announced = medium;
            }
            log.Attr("job-media-progress=0");
            composer.Begin(page, geometry, device.Cells());
            row.resize(page.bytes_per_line);
            for (std::uint32_t y = 0; ok && y < page.height && !*canceled; ++y) {
                ok = reader.ReadRow(row);
                if (ok) composer.AddRow(row);
            }
            if (!ok || *canceled) break;
            auto image = ddi::SourceBitmap::FromOneBit({geometry.width, geometry.height}, composer.Image(),
                                                       composer.RowBytes());
            if (!image) {
                log.Error("no memory for page " + std::to_string(reader.PageNumber()));
                ok = false;
                break;
            }
            // The printer makes up to ten copies of a page; more are sent again.
            for (int left = job.request.copies; ok && left > 0; left -= settings.copies) {
                settings.copies = std::min(left, drv::g_MaxCopies);
                // The driver skips its writes once one fails; the page then did not print.
                ok = device.Use(settings) && device.Print(*image) && output.Error() == 0;
            }
            if (!ok) break;
            log.Attr("job-media-progress=100");
            log.Page(++pages, job.request.copies);
        }
        if (!reader.Error().empty() && !*canceled) {
            log.Error(reader.Error());
            ok = false;
        }
        ok = device.End() && ok;
    }
    table.Disable();
    if (output.Error() != 0) {
        log.Error(std::string("cannot write the page data: ") + std::strerror(output.Error()));
        ok = false;
    }
    if (*canceled) {
        log.Info("Job canceled");
        return 0;
    }
    if (ok && pages == 0) log.Info("The job has no pages");
    return ok ? 0 : 1;
}

}  // namespace k7::cups
