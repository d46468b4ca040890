// The shared library's attach and detach: the module keeps its own handle while loaded.
#include "driver/ui/entry_points.h"
#include "driver/ui/module_instance.h"

namespace {

constexpr std::uint32_t kProcessDetach = 0;
constexpr std::uint32_t kProcessAttach = 1;

}  // namespace

K7_UI_EXPORT int DllMain(void* module, std::uint32_t reason) {
    if (reason == kProcessAttach) k7::ui::RtuSetDlgInst(module);
    else if (reason == kProcessDetach) k7::ui::RtuSetDlgInst(nullptr);
    return 1;
}

__attribute__((constructor)) static void AttachModule() {
    DllMain(reinterpret_cast<void*>(&DllMain), kProcessAttach);
}
__attribute__((destructor)) static void DetachModule() { DllMain(nullptr, kProcessDetach); }
