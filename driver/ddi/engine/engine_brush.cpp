// Brush realisations: memory the driver's realisation lives in, and asking the driver for it.
#include "driver/ddi/engine/engine.h"

#include <new>

namespace k7::ddi {

void* AllocBrushRealization(BrushObject* brush, std::size_t bytes) {
    if (!brush || bytes == 0 || (AllocationLimit() != 0 && bytes > AllocationLimit())) return nullptr;
    brush->realization_memory.reset(new (std::nothrow) std::uint8_t[bytes]());
    brush->realization = brush->realization_memory.get();
    return brush->realization;
}

void* BrushRealization(BrushObject* brush) {
    if (!brush) return nullptr;
    if (!brush->realization && brush->realize) {
        // The driver is asked once; a brush it declines stays the engine's.
        auto realize = std::move(brush->realize);
        brush->realize = nullptr;
        realize(*brush);
    }
    return brush->realization;
}

}  // namespace k7::ddi
