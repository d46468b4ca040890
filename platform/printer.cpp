// Printer information records built from the printer store and fixed driver file names.
#include "platform/printer.h"

#include "platform/process_image.h"
#include "platform/utf16.h"

#include <cstdlib>
#include <filesystem>

namespace k7::platform {

// The properties are read once and shared by every field. The data type is fixed at RAW. The
// device mode is nullopt when its file is missing, not a regular file, or too large.
PrinterInfo2 Printer::Info2() const {
    PrinterProperties properties = store_.ReadProperties(name_);
    return {name_,
            properties.port_name,
            properties.driver_name,
            properties.print_processor,
            u"RAW",
            store_.ReadDefaultDevMode(name_),
            properties.attributes};
}

PrinterInfo4 Printer::Info4() const { return {name_, store_.ReadProperties(name_).attributes}; }

PrinterInfo5 Printer::Info5() const {
    PrinterProperties properties = store_.ReadProperties(name_);
    return {name_, properties.port_name, properties.attributes};
}

std::u16string Printer::DriverDirectory() const {
    const char* dir = std::getenv("K7_DRIVER_DIR");
    // An empty K7_DRIVER_DIR counts as unset.
    if (dir && *dir) return Utf8ToUtf16(dir);
    // Installed hosts share the program folder with the drivers, under whatever prefix.
    std::filesystem::path program(Utf16ToUtf8(CurrentExecutablePath()));
    // When the executable path cannot be read, the parent is empty and the result is the relative
    // "driver".
    return Utf8ToUtf16((program.parent_path() / "driver").string());
}

DriverInfo3 Printer::Driver3() const {
    std::u16string version_dir = DriverDirectory() + u"/3/";
    // For example "/usr/lib/k7duo/driver/3/K-7.so". The data file and the config file name the
    // same library.
    return {store_.ReadProperties(name_).driver_name, version_dir + u"K-7.so", version_dir + u"K-7UI.so",
            version_dir + u"K-7UI.so", version_dir + u"K-7.hlp"};
}

// A linear scan; for duplicate ids the first job added is returned.
std::optional<JobInfo1> Printer::Job(std::uint32_t job_id) const {
    for (const JobInfo1& job : jobs_) {
        if (job.job_id == job_id) return job;
    }
    return std::nullopt;
}

}  // namespace k7::platform
