// Making, completing, resetting and freeing the driver's device.
#include "driver/ddi/engine/engine.h"
#include "driver/render/device_setup.h"
#include "driver/render/entry_points.h"
#include "driver/render/page_output.h"

#include <algorithm>
#include <new>

namespace k7::render {
namespace {

// The marks are zeroed before the block is destroyed and freed, so the freed memory no longer
// carries the marks that DrvEnablePDEV sets.
void Release(DeviceState* d) {
    if (d->palette != ddi::PaletteHandle::kNone) ddi::DeletePalette(d->palette);
    d->head_mark = d->tail_mark = 0;
    d->~DeviceState();
    ddi::Free(d);
}

template <std::size_t N>
void CopyBytes(std::span<std::uint8_t> to, const std::array<std::uint8_t, N>& from) {
    // The whole destination is zeroed first. A shorter destination receives only its first
    // to.size() bytes, and a longer one keeps zeros past the encoded bytes.
    std::fill(to.begin(), to.end(), 0);
    std::copy_n(from.begin(), std::min(to.size(), from.size()), to.begin());
}

}  // namespace

DriverDevice DrvEnablePDEV(std::span<const std::uint8_t> devmode, std::span<SurfaceHandle> patterns,
                           std::span<std::uint8_t> gdi_info, std::span<std::uint8_t> dev_info,
                           DeviceHandle engine_device, std::u16string_view, PrinterHandle* printer) {
    std::array<std::uint8_t, 64> name_bytes{};
    // The printer name is read before anything is allocated, so a failure here has nothing to
    // free.
    if (!printer || !drv::RtcGetPrinterInfo(printer->printer, {}, name_bytes, drv::kInfoPrinterName)) return nullptr;
    const std::u16string printer_name = drv::NameFromBuffer(name_bytes);

    void* block = ddi::AllocZeroed(sizeof(DeviceState));
    if (!block) {
        SetLastError(kErrorNotEnoughMemory);
        return nullptr;
    }
    auto* d = new (block) DeviceState();
    std::copy(printer_name.begin(), printer_name.end(), d->printer_name.begin());
    d->engine_device = engine_device;
    // The devmode is converted into the device's own record. On failure, the device is released
    // before its marks were ever set.
    if (!drv::CfcConvertSelfDMode(d->record.bytes, devmode, printer->printer, printer_name, 0,
                                  drv::kConvertCopyRecord | drv::kConvertMergeAlways, 1)) {
        Release(d);
        return nullptr;
    }
    // The marks and the size are set only after the record has converted.
    d->head_mark = kDeviceMark;
    d->size = sizeof(DeviceState);
    d->tail_mark = kDeviceMark;

    // The public device is filled from the record before the private device and the enable event,
    // which come after it in this order.
    UdgSetPublicDevice(*d, d->record);
    if (!SetPrivateDevice(*d, printer)) {
        Release(d);
        return nullptr;
    }
    UdgInitUserDevice(*d, d->record, kEventEnable);

    CopyBytes(gdi_info, ddi::EncodeGdiInfo(MakeGdiInfo(*d)));
    CopyBytes(dev_info, ddi::EncodeDevInfo(MakeDevInfo(*d)));
    std::fill(patterns.begin(), patterns.end(), SurfaceHandle::kNone);
    return d;
}

void DrvCompletePDEV(DriverDevice device, DeviceHandle engine_device) {
    // Only the engine handle changes, and only when the device passes the check.
    if (DeviceState* d = CheckedDevice(device)) d->engine_device = engine_device;
}

void DrvDisablePDEV(DriverDevice device) {
    DeviceState* d = CheckedDevice(device);
    if (!d) return;
    // The disable event reaches the user device while its state still exists; Release comes after
    // it.
    UdgInitUserDevice(*d, d->record, kEventDisable);
    Release(d);
}

int DrvResetPDEV(DriverDevice old_device, DriverDevice new_device) {
    DeviceState* from = CheckedDevice(old_device);
    // Both devices must pass the check, or nothing is changed and 0 is returned.
    DeviceState* to = from ? CheckedDevice(new_device) : nullptr;
    if (!to) return 0;
    // The open page and document of the old settings end here; their bytes go out first.
    if (from->job_status & kJobPageStarted) {
        // The page-started bit is swapped for page-ended before the flush, so the old device's
        // pending bytes go out as the page's end.
        from->job_status = (from->job_status & ~kJobPageStarted) | kJobPageEnded;
        RtgWriteSpoolFlash(*from);
    }
    from->job_status &= ~kJobDocStarted;
    // The flush is made even when no page was open, so every byte still pending under the old
    // settings is written before the new device takes over.
    RtgWriteSpoolFlash(*from);

    to->page_count = from->page_count;
    // The names are copied only when the old device has one, so an empty old name leaves the new
    // device's name as it is.
    if (from->document_name[0] != 0) to->document_name = from->document_name;
    if (from->printer_name[0] != 0) to->printer_name = from->printer_name;
    to->job_id = from->job_id;
    to->start_doc_pending = from->start_doc_pending;
    return 1;
}

}  // namespace k7::render
