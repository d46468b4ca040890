// The shared library's attach and detach: the module keeps its own handle while loaded.
#include "driver/render/entry_points.h"

namespace {

constexpr std::uint32_t kProcessDetach = 0;
constexpr std::uint32_t kProcessAttach = 1;

void* g_module = nullptr;

}  // namespace

K7_DRIVER_EXPORT int DllMain(void* module, std::uint32_t reason) {
    if (reason == kProcessAttach) g_module = module;
    else if (reason == kProcessDetach) g_module = nullptr;
    return 1;
}

__attribute__((constructor)) static void AttachModule() { DllMain(reinterpret_cast<void*>(&DllMain), kProcessAttach); }
__attribute__((destructor)) static void DetachModule() { DllMain(nullptr, kProcessDetach); }
