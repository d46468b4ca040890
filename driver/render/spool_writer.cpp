// The buffered spool writer: 63488 bytes of pending output, flushed when full, at page and
// document end and on reset; once a write fails no later byte of the job is written.
#include "driver/render/page_output.h"

#include <cstring>

namespace k7::render {
namespace {

// Writes bytes with as many spooler calls as it takes; a call that fails or takes nothing
// marks the job failed.
void WriteThrough(DeviceState& d, const std::uint8_t* bytes, std::uint32_t length) {
    while (length > 0 && !(d.job_status & kJobWriteFailed)) {
        std::uint32_t written = 0;
        if (!ddi::WritePrinter(d.printer, bytes, length, &written) || written == 0 || written > length) {
            d.job_status |= kJobWriteFailed;
            break;
        }
        d.job_status |= kJobWritten;
        bytes += written;
        length -= written;
    }
}

int Status(const DeviceState& d) { return (d.job_status & kJobWriteFailed) ? 0 : 1; }

}  // namespace

int RtgWriteSpool(DeviceState& d, const std::uint8_t* bytes, std::uint32_t length) {
    if (length == 0) return 1;
    if (std::uint8_t* room = RtgSpoolRoom(d, length)) {
        std::memcpy(room, bytes, length);
        return Status(d);
    }
    RtgWriteSpoolFlash(d);
    WriteThrough(d, bytes, length);
    return Status(d);
}

std::uint8_t* RtgSpoolRoom(DeviceState& d, std::uint32_t length) {
    std::uint8_t* buffer = CfgGetSysBufferPtr(d, kSlotSpool);
    const std::uint32_t capacity = d.pub.spool_capacity;
    if (!buffer || length == 0 || length > capacity) return nullptr;
    if (d.spool_pending + length >= capacity) RtgWriteSpoolFlash(d);
    std::uint8_t* room = buffer + kSpoolFree + d.spool_pending;
    d.spool_pending += length;
    return room;
}

int RtgWriteSpoolFlash(DeviceState& d) {
    if (d.spool_pending == 0) return Status(d);
    std::uint32_t pending = d.spool_pending;
    d.spool_pending = 0;
    if (std::uint8_t* buffer = CfgGetSysBufferPtr(d, kSlotSpool)) WriteThrough(d, buffer + kSpoolFree, pending);
    return Status(d);
}

}  // namespace k7::render
