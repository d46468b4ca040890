// Property pages as handles, and the process's installed sheet host.
#include "platform/property_sheet.h"

#include <atomic>
#include <new>

namespace k7::platform::sheet {
namespace {

// The atomic pointer lets installing and looking up the host happen on different threads without
// racing; it does not keep the host alive.
std::atomic<SheetHost*> g_host{nullptr};

}  // namespace

PageHandle CreatePropertyPage(const PropertyPage& page) {
    // The handle is the copy's address; nothrow new makes it 0 when memory runs out.
    return reinterpret_cast<PageHandle>(new (std::nothrow) PropertyPage(page));
}

const PropertyPage* PropertyPageOf(PageHandle page) { return reinterpret_cast<const PropertyPage*>(page); }

// Deleting handle 0 does nothing.
void DestroyPropertyPage(PageHandle page) { delete reinterpret_cast<PropertyPage*>(page); }

void InstallSheetHost(SheetHost* host) { g_host.store(host); }

SheetHost* InstalledSheetHost() { return g_host.load(); }

std::int32_t CommonPropertySheetUI(void* parent, SheetRoutine routine, std::intptr_t param, std::int32_t* result) {
    SheetHost* host = g_host.load();
    // Returns -1 without a host or a routine, leaving *result untouched.
    if (!host || !routine) return -1;
    return host->Run(parent, routine, param, result);
}

}  // namespace k7::platform::sheet
