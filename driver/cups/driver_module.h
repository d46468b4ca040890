// The graphics driver as the engine loads it: the shared library from the printer's driver
// files, and its enable entry.
#pragma once

#include "driver/ddi/engine/function_table.h"

#include <string>

namespace k7::cups {

class DriverModule {
public:
    // Loads the library at path. Check Entry() before use; Error() says why it is missing.
    explicit DriverModule(const std::string& path);
    DriverModule(const DriverModule&) = delete;
    DriverModule& operator=(const DriverModule&) = delete;
    ~DriverModule();

    ddi::EnableDriverFn Entry() const { return entry_; }
    const std::string& Error() const { return error_; }

private:
    void* handle_ = nullptr;
    ddi::EnableDriverFn entry_ = nullptr;
    std::string error_;
};

}  // namespace k7::cups
