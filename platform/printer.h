// A printer opened for the drivers' queries: its information records at levels 1, 2, 4 and 5,
// its driver's files and directory, its jobs and its stored data values.
#pragma once

#include "platform/printer_store.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace k7::platform {

struct PrinterInfo1 {
    std::u16string name;
};

struct PrinterInfo2 {
    std::u16string printer_name;
    std::u16string port_name;
    std::u16string driver_name;
    std::u16string print_processor;
    std::u16string data_type;
    std::optional<std::string> default_devmode;  // exact stored bytes
    std::uint32_t attributes = 0;
};

struct PrinterInfo4 {
    std::u16string printer_name;
    std::uint32_t attributes = 0;
};

struct PrinterInfo5 {
    std::u16string printer_name;
    std::u16string port_name;
    std::uint32_t attributes = 0;
};

// Driver information at level 3: the files of the printer's driver.
struct DriverInfo3 {
    std::u16string name;
    std::u16string driver_path;
    std::u16string data_file;
    std::u16string config_file;
    std::u16string help_file;
};

struct JobInfo1 {
    std::uint32_t job_id = 0;
    std::u16string document_name;
};

class Printer {
public:
    Printer(PrinterStore store, std::u16string name) : store_(std::move(store)), name_(std::move(name)) {}

    const std::u16string& Name() const { return name_; }
    const PrinterStore& Store() const { return store_; }

    PrinterInfo1 Info1() const { return {name_}; }
    PrinterInfo2 Info2() const;
    PrinterInfo4 Info4() const;
    PrinterInfo5 Info5() const;

    // K7_DRIVER_DIR, else the folder "driver" beside the running program (installed:
    // /usr/lib/k7duo/driver): where the driver's files are installed.
    std::u16string DriverDirectory() const;
    // The files under the directory's version folder "3": K-7.so, K-7UI.so and K-7.hlp.
    DriverInfo3 Driver3() const;

    // Jobs are known to the printer when the host that runs them registers them.
    void AddJob(JobInfo1 job) { jobs_.push_back(std::move(job)); }
    std::optional<JobInfo1> Job(std::uint32_t job_id) const;

    std::optional<StoredValue> GetData(std::u16string_view value_name) const {
        return store_.ReadValue(name_, value_name);
    }
    bool SetData(std::u16string_view value_name, std::uint32_t type, std::string_view bytes) const {
        return store_.WriteValue(name_, value_name, type, bytes);
    }

private:
    PrinterStore store_;
    std::u16string name_;
    std::vector<JobInfo1> jobs_;
};

}  // namespace k7::platform
