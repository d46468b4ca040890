// Documents: the names and job identifier kept for the job, and flushing at their ends.
#include "driver/ddi/engine/engine.h"
#include "driver/render/device_setup.h"
#include "driver/render/entry_points.h"
#include "driver/render/page_output.h"

#include <algorithm>

namespace k7::render {
namespace {

void KeepName(std::array<char16_t, kNameChars>& to, std::u16string_view name) {
    to.fill(0);
    std::copy_n(name.begin(), std::min(name.size(), to.size() - 1), to.begin());
}

}  // namespace

int DrvStartDoc(SurfaceObject* surface, const char16_t* document_name, std::uint32_t job_id) {
    DeviceState* d = SurfaceDevice(surface);
    if (!d) return 0;
    if (document_name && *document_name) KeepName(d->document_name, document_name);
    if (job_id) d->job_id = job_id;
    // One system version reports the application's name here; the spooler knows the job's own.
    platform::Printer* printer = d->printer ? d->printer->printer : nullptr;
    std::array<std::uint8_t, 64> name{};
    if (drv::RtcGetOSVersion() == 103 && job_id &&
        drv::RtcGetPrinterInfo(printer, PrinterName(*d), name, drv::kInfoPrinterName)) {
        std::array<std::uint8_t, 520> job_name{};
        if (drv::RtcGetJobInfo(printer, drv::NameFromBuffer(name), job_id, job_name, 0))
            KeepName(d->document_name, drv::NameFromBuffer(job_name));
    }
    d->start_doc_pending = false;
    RtgWriteSpoolFlash(*d);
    return 1;
}

int DrvEndDoc(SurfaceObject* surface, std::uint32_t) {
    DeviceState* d = SurfaceDevice(surface);
    if (!d) return 0;
    RtgWriteSpoolFlash(*d);
    d->page_count = 0;
    d->job_status = 0;
    UdgInitUserDevice(*d, d->record, kEventEndDoc);
    return 1;
}

}  // namespace k7::render
