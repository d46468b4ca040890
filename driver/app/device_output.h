// The driver's page data written to the printer application's device.
#pragma once

#include "driver/ddi/engine/spool_output.h"

#include <pappl/pappl.h>

#include <cerrno>

namespace k7::app {

// After the first failed write, every later Write returns false without touching the device, and
// Error reports EIO.
class DeviceOutput : public ddi::SpoolOutput {
public:
    explicit DeviceOutput(pappl_device_t* device) : device_(device) {}
    bool Write(const std::uint8_t* data, std::uint32_t count, std::uint32_t* written) override {
        *written = 0;
        if (error_ != 0) return false;
        // A short write counts as a failure, and *written stays 0 even when part of the data went
        // out.
        if (papplDeviceWrite(device_, data, count) != static_cast<ssize_t>(count)) {
            error_ = EIO;
            return false;
        }
        *written = count;
        return true;
    }
    int Error() const override { return error_; }

private:
    pappl_device_t* device_;
    int error_ = 0;
};

}  // namespace k7::app
