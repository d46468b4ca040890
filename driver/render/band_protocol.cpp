// The engine's page protocol: start page, then either send the whole page or walk its bands.
#include "driver/ddi/engine/engine.h"
#include "driver/render/device_setup.h"
#include "driver/render/entry_points.h"
#include "driver/render/page_output.h"
#include "driver/render/surface.h"

namespace k7::render {
namespace {

// The engine reads this origin as the end of the page's bands.
const Point kPageComplete{-1, -1};

// band must be below the band count; the index is not checked here.
Point BandOrigin(const DeviceState& d, std::int32_t band) {
    const Band& b = d.bands[static_cast<std::size_t>(band)];
    return {b.x, b.y};
}

// The printer's page data carries no document or page framing: starting them only marks the job.
void MarkPageStarted(DeviceState& d) {
    d.job_status |= kJobDocStarted | kJobPageStarted;
}

// The page-started bit is cleared and page-ended set before the spool data is written.
void EndPage(DeviceState& d) {
    d.job_status = (d.job_status & ~kJobPageStarted) | kJobPageEnded;
    RtgWriteSpoolFlash(d);
}

// Only bands marked for rendering and in neither pass A nor B are sent, and only when a bitmap
// view exists. The page bitmap is pointed at the view's bits before sending.
void SendBand(DeviceState& d) {
    const Band& band = d.bands[static_cast<std::size_t>(d.current_band)];
    if (!(band.flags & kBandRender) || (band.flags & (kBandPassA | kBandPassB))) return;
    if (!d.bitmap_view) return;
    d.page_bitmap.bits = d.bitmap_view->bits;
    UdgSendPageMemory(d);
}

}  // namespace

// Every page is counted and the device is told of the start. Without banding the page is marked
// started and the surface erased here; with banding, DrvStartBanding and DrvNextBand do this.
int DrvStartPage(SurfaceObject* surface) {
    DeviceState* d = SurfaceDevice(surface);
    if (!d) return 0;
    ++d->page_count;
    UdgInitUserDevice(*d, d->record, kEventStartPage);
    if (!surface->banding) {
        MarkPageStarted(*d);
        d->current_band = 0;
        d->band_origin = BandOrigin(*d, 0);
        CfgEraseSurface(*d);
    }
    return 1;
}

int DrvStartBanding(SurfaceObject* surface, Point* origin) {
    DeviceState* d = SurfaceDevice(surface);
    if (!d) return 0;
    d->current_band = 0;
    d->band_origin = BandOrigin(*d, 0);
    *origin = d->band_origin;
    CfgEraseSurface(*d);
    return 1;
}

// Example with 3 bands: calls at bands 0 and 1 return the origins of bands 1 and 2, and the call
// at band 2 ends the page and returns kPageComplete. The reset to band 0 readies the next page.
int DrvNextBand(SurfaceObject* surface, Point* origin) {
    DeviceState* d = SurfaceDevice(surface);
    if (!d) return 0;
    if (d->current_band == 0) MarkPageStarted(*d);
    SendBand(*d);
    CfgEraseSurface(*d);
    if (d->current_band + 1 < d->band_count) {
        ++d->current_band;
        d->band_origin = BandOrigin(*d, d->current_band);
        *origin = d->band_origin;
        return 1;
    }
    EndPage(*d);
    d->current_band = 0;
    d->band_origin = BandOrigin(*d, 0);
    *origin = kPageComplete;
    return 1;
}

int DrvSendPage(SurfaceObject* surface) {
    DeviceState* d = SurfaceDevice(surface);
    if (!d) return 0;
    // The next page's start clears the surface.
    SendBand(*d);
    EndPage(*d);
    return 1;
}

}  // namespace k7::render
