// Loading the graphics driver's shared library with the dynamic loader.
#include "driver/cups/driver_module.h"

#include <dlfcn.h>

namespace k7::cups {

DriverModule::DriverModule(const std::string& path) {
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = why ? why : "cannot load " + path;
        return;
    }
    entry_ = reinterpret_cast<ddi::EnableDriverFn>(dlsym(handle_, "DrvEnableDriver"));
    if (!entry_) error_ = path + " has no DrvEnableDriver";
}

DriverModule::~DriverModule() {
    if (handle_) dlclose(handle_);
}

}  // namespace k7::cups
