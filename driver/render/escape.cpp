// Escapes: asking which escapes the driver supports, and the copy-count escape.
#include "driver/ddi/byte_order.h"
#include "driver/render/device_state.h"
#include "driver/render/entry_points.h"

#include <algorithm>
#include <iterator>

namespace k7::render {
namespace {

constexpr std::uint32_t kQueryEscapeSupport = 8;
constexpr std::uint32_t kSetCopyCount = 17;
constexpr std::uint32_t kPassThrough = 19;
constexpr std::uint32_t kGetTechnology = 20;

// The count is kept but never reaches the page data: the copies of every page header come
// from the settings record.
std::uint32_t UdgEscapeSetCopyCount(DeviceState& d, std::span<const std::uint8_t> input,
                                    std::span<std::uint8_t> output) {
    if (input.size() >= 4) d.escape_copies = static_cast<std::int32_t>(ddi::LoadU32(input.data()));
    if (output.size() >= 4) ddi::StoreU32(output.data(), static_cast<std::uint32_t>(d.escape_copies));
    return 1;
}

// Raw data from applications is not passed to the printer.
std::uint32_t UdgEscapePassThrough(DeviceState&, std::span<const std::uint8_t>, std::span<std::uint8_t>) { return 0; }
std::uint32_t UdgEscapeGetTechnology(DeviceState&, std::span<const std::uint8_t>, std::span<std::uint8_t>) { return 0; }

struct EscapeEntry {
    std::uint32_t escape;
    std::uint32_t supported;
    std::uint32_t (*use)(DeviceState&, std::span<const std::uint8_t>, std::span<std::uint8_t>);
};

constexpr EscapeEntry kEscapes[] = {
    {kSetCopyCount, 1, UdgEscapeSetCopyCount},
    {kPassThrough, 0, UdgEscapePassThrough},
    {kGetTechnology, 0, UdgEscapeGetTechnology},
};

const EscapeEntry* Find(std::uint32_t escape) {
    auto it = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                           [escape](const EscapeEntry& e) { return e.escape == escape; });
    return it == std::end(kEscapes) ? nullptr : &*it;
}

}  // namespace

std::uint32_t DrvEscape(SurfaceObject* surface, std::uint32_t escape, std::span<const std::uint8_t> input,
                        std::span<std::uint8_t> output) {
    DeviceState* d = SurfaceDevice(surface);
    if (!d) return 0;
    if (escape == kQueryEscapeSupport) {
        if (input.size() < 2) return 0;
        std::uint32_t asked = ddi::LoadU16(input.data());
        if (asked == kQueryEscapeSupport) return 1;
        const EscapeEntry* entry = Find(asked);
        return entry ? entry->supported : 0;
    }
    const EscapeEntry* entry = Find(escape);
    return entry ? entry->use(*d, input, output) : 0;
}

}  // namespace k7::render
