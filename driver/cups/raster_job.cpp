// The raster job: device life cycle through the driver's entry points, page by page.
#include "driver/cups/raster_job.h"

#include "driver/common/media_table.h"
#include "driver/common/selfdmode.h"
#include "driver/cups/driver_module.h"
#include "driver/cups/page_composer.h"
#include "driver/ddi/host/host.h"
#include "platform/printer.h"
#include "platform/printer_store.h"
#include "platform/utf16.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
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
        // Building the device mode reads the printer's stored settings; pages of a job
        // mostly repeat the settings of the page before.
        if (device_ && settings == settings_) return true;
        auto devmode = drv::DevModeForChoices(settings, printer_);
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
        settings_ = settings;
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

    // The device's dither cell of every gray level, laid over the composer's 32 x 16 dots,
    // up to the first level the driver leaves to the engine; where the device has no cell
    // of its own, a cell that does not tile them, or a surface of gray levels, levels are
    // split at the middle.
    void ReadInkCells() {
        cells_ = ThresholdCells();
        const ddi::DevInfo& dev = device_->Dev();
        const std::int32_t cx = dev.dither_cx, cy = dev.dither_cy;
        if (device_->Gdi().bits_per_pixel != 1 || cx <= 0 || cy <= 0 || 32 % cx || 16 % cy) return;
        for (std::uint32_t level = 0; level < 256; ++level) {
            const auto cell = device_->DitherCell(level * 0x010101u);
            if (!cell) return;
            // Palette index 0 is a printed dot; the cell's row repeats across the 32 dots.
            for (std::size_t row = 0; row < 16; ++row) {
                const std::uint32_t* dots = cell->data() + row % static_cast<std::size_t>(cy) * static_cast<std::size_t>(cx);
                std::uint32_t ink = 0;
                for (std::int32_t x = 0; x < cx; ++x)
                    if (dots[x] == 0) ink |= 1u << x;
                for (std::int32_t at = cx; at < 32; at += cx) ink |= ink << at;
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
    PageSettings settings_;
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

// The pages of a job, one at a time: the settings of its header, the device for them, its
// rows composed into the printable area and its copies sent.
class PagePrinter {
public:
    PagePrinter(const FilterJob& job, RasterReader& reader, JobDevice& device, ddi::SpoolOutput& output,
                FilterLog& log, const volatile std::sig_atomic_t* canceled)
        : job_(job), reader_(reader), device_(device), output_(output), log_(log), canceled_(canceled) {}

    // False when the page cannot be printed (an ERROR line says why) or the job was canceled
    // while it was read or sent.
    bool Print(const RasterPage& page) {
        PageSettings settings = SettingsForPage(page, job_.request);
        // The rasterizer has already turned the page for the job's orientation: a raster page
        // is portrait unless the job asks for a landscape surface.
        if (!settings.orientation) settings.orientation = drv::kPortrait;
        if (!Settle(page, settings)) return false;
        log_.Attr("job-media-progress=0");
        const DevicePage geometry = device_.Page();
        composer_.Begin(page, geometry, device_.Cells());
        std::span<const std::uint8_t> row;
        for (std::uint32_t y = 0; y < page.height; ++y) {
            if (*canceled_ || !reader_.NextRow(&row)) return false;
            composer_.AddRow(row);
        }
        const ddi::SourceBitmap* image = Image({geometry.width, geometry.height});
        if (!image) return Failed("no memory for page " + std::to_string(reader_.PageNumber()));
        // The printer makes up to ten copies of a page; more are sent again.
        for (int left = job_.request.copies; left > 0; left -= *settings.copies) {
            if (*canceled_) return false;
            settings.copies = std::min(left, drv::g_MaxCopies);
            // The driver skips its writes once one fails; the page then did not print.
            if (!device_.Use(settings) || !device_.Print(*image) || output_.Error() != 0) return false;
        }
        log_.Attr("job-media-progress=100");
        log_.Page(++pages_, job_.request.copies);
        return true;
    }

    int Pages() const { return pages_; }

private:
    // The device made for the page's settings, which the page's resolution must match.
    bool Settle(const RasterPage& page, const PageSettings& settings) {
        if (!settings.error.empty()) return Failed(Place() + settings.error);
        if (!settings.warning.empty()) log_.Warning(Place() + settings.warning);
        if (!device_.Use(settings)) return false;
        const std::int32_t dpi = device_.Page().dpi;
        if (page.resolution[0] != static_cast<std::uint32_t>(dpi) || page.resolution[1] != static_cast<std::uint32_t>(dpi))
            return Failed("page " + std::to_string(reader_.PageNumber()) + " has " + std::to_string(page.resolution[0]) +
                          " x " + std::to_string(page.resolution[1]) + " dpi; the printer prints at " +
                          std::to_string(dpi) + " dpi");
        // The text is made only when the medium or the length changes.
        const drv::SelfDMode& record = device_.Record();
        const std::pair medium{record.Get(Field::PaperSize), record.Get(Field::PaperLength) / 10};
        if (medium != announced_) {
            log_.Info("Printing on " + MediumText(record));
            announced_ = medium;
        }
        return true;
    }

    // The composed page as an engine bitmap over the composer's rows; pages of one size
    // are composed into the same rows, so their bitmap is made once.
    const ddi::SourceBitmap* Image(ddi::Size size) {
        const std::span<const std::uint8_t> rows = composer_.Image();
        if (image_ && image_->GetSize() == size && image_rows_ == rows.data()) return &*image_;
        image_.reset();
        image_rows_ = rows.data();
        if (auto made = ddi::SourceBitmap::OverOneBit(size, rows, composer_.RowBytes())) image_.emplace(std::move(*made));
        return image_ ? &*image_ : nullptr;
    }

    std::string Place() const { return "page " + std::to_string(reader_.PageNumber()) + ": "; }
    bool Failed(const std::string& message) {
        log_.Error(message);
        return false;
    }

    const FilterJob& job_;
    RasterReader& reader_;
    JobDevice& device_;
    ddi::SpoolOutput& output_;
    FilterLog& log_;
    const volatile std::sig_atomic_t* canceled_;
    PageComposer composer_;
    std::optional<ddi::SourceBitmap> image_;
    const std::uint8_t* image_rows_ = nullptr;  // the rows image_ shows
    std::pair<std::int32_t, std::int32_t> announced_{-1, -1};  // the paper code and millimetres last told
    int pages_ = 0;
};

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
    bool ok = true;
    int pages = 0;
    {
        JobDevice device(table, handle, printer, job, log);
        PagePrinter pages_printer(job, reader, device, output, log, canceled);
        RasterPage page;
        while (ok && !*canceled && reader.NextPage(&page)) ok = pages_printer.Print(page);
        if (!reader.Error().empty() && !*canceled) {
            log.Error(reader.Error());
            ok = false;
        }
        ok = device.End() && ok;
        pages = pages_printer.Pages();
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
