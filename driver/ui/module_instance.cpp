// The module handle, the only state the interface driver keeps between calls.
#include "driver/ui/module_instance.h"

#include <atomic>

namespace k7::ui {
namespace {

std::atomic<const void*> g_module{nullptr};

}  // namespace

void RtuSetDlgInst(const void* module) { g_module.store(module); }
const void* RtuGetDlgInst() { return g_module.load(); }

}  // namespace k7::ui
