// Engine memory with a host-set limit per allocation, and the per-thread last error.
#include "driver/ddi/engine/engine.h"

#include <atomic>
#include <cstdlib>

namespace k7::ddi {
namespace {

std::atomic<std::size_t> g_allocation_limit{0};
thread_local std::uint32_t t_last_error = 0;

}  // namespace

void* AllocZeroed(std::size_t bytes) {
    std::size_t limit = g_allocation_limit.load();
    if (bytes == 0 || (limit != 0 && bytes > limit)) return nullptr;
    return std::calloc(1, bytes);
}

void Free(void* memory) { std::free(memory); }

void SetAllocationLimit(std::size_t bytes) { g_allocation_limit.store(bytes); }
std::size_t AllocationLimit() { return g_allocation_limit.load(); }

void SetLastError(std::uint32_t code) { t_last_error = code; }
std::uint32_t GetLastError() { return t_last_error; }

}  // namespace k7::ddi
