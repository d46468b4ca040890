// The k7driver commands: a device's whole life cycle through the driver's entry points.
#include "tools/k7driver/k7driver_commands.h"

#include "driver/common/printer_data.h"
#include "tools/k7driver/devmode_fields.h"
#include "tools/k7driver/job_options.h"
#include "tools/k7driver/draw_script.h"
#include "tools/k7driver/image_file.h"
#include "tools/k7driver/k7driver_ppd_command.h"
#include "tools/k7driver/k7driver_ui_commands.h"
#include "driver/ddi/host/host.h"
#include "driver/render/device_state.h"
#include "driver/render/entry_points.h"
#include "platform/printer.h"
#include "platform/printer_store.h"
#include "platform/utf16.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <iomanip>
#include <ostream>
#include <sstream>

namespace k7::tool {
namespace {

// Printed after each usage error and on its own for --help or -h.
constexpr const char* kUsage =
    "usage: k7driver render [IMAGE...] [--draw SCRIPT]... [OPTIONS] [--output PATH]\n"
    "       k7driver geometry [OPTIONS]\n"
    "       k7driver devmode [OPTIONS] [--hex]\n"
    "       k7driver data get|set VALUE_NAME [HEX_BYTES] [--printer NAME]\n"
    "       k7driver caps INDEX [OPTIONS]\n"
    "       k7driver jobattr LEVEL [OPTIONS]\n"
    "       k7driver event N [--printer NAME]\n"
    "       k7driver convert 1|4 [OPTIONS] [--hex] [--store]\n"
    "       k7driver ppd [--printer NAME] [--output PATH]\n"
    "OPTIONS: --printer NAME --media CODE --length TENTHS_OF_MM --portrait|--landscape --copies N\n"
    "         --mirror --dither none|coarse|fine|lineart --set FIELD=VALUE\n";

// Writes two uppercase hex digits per byte with separator between bytes only. For example, {0x0A,
// 0xFF} with " " gives "0A FF".
std::string HexBytes(const std::uint8_t* bytes, std::size_t n, const char* separator) {
    std::ostringstream s;
    s << std::hex << std::uppercase << std::setfill('0');
    for (std::size_t i = 0; i < n; ++i) s << (i ? separator : "") << std::setw(2) << int{bytes[i]};
    return s.str();
}

// Spaces and colons are skipped wherever they appear, so "0a:ff" and "0 aff" both give the bytes
// 0x0A and 0xFF. An odd number of digits or any other character gives nullopt, and empty text
// gives an empty byte string.
std::optional<std::string> ParseHex(const std::string& text) {
    std::string bytes;
    int high = -1;
    for (char c : text) {
        if (c == ' ' || c == ':') continue;
        // The character is already known to be a hex digit here, so std::stoi always yields a
        // value from 0 to 15.
        int v = std::isxdigit(static_cast<unsigned char>(c)) ? std::stoi(std::string(1, c), nullptr, 16) : -1;
        if (v < 0) return std::nullopt;
        if (high < 0) {
            high = v;
        } else {
            // The first digit of each pair is the high nibble. For example, 'a' then 'f' gives 0xA
            // << 4 | 0xF = 0xAF.
            bytes.push_back(static_cast<char>(high << 4 | v));
            high = -1;
        }
    }
    if (high >= 0) return std::nullopt;
    return bytes;
}

std::string DriverError() { return "error " + std::to_string(ddi::GetLastError()); }

// A device enabled from the options, with its surface.
class Job {
public:
    // Members are built in declaration order: printer_, then devmode_ (which reads printer_), then
    // handle_, then table_, then device_ (which takes table_ and handle_). handle_ keeps the
    // address of output, so output must outlive the Job.
    Job(const JobOptions& options, ddi::SpoolOutput& output)
        : printer_(platform::PrinterStore::Default(), options.printer),
          devmode_(drv::DevModeForChoices(options.choices, printer_)),
          handle_{&printer_, &output},
          device_(table_, handle_, options.printer) {}

    // The steps must run in this order: the driver table comes from DrvEnableDriver, then the
    // device is enabled with devmode_, then the page surface is made. Each failure writes the
    // driver's last error to err.
    bool Start(std::ostream& err) {
        if (!table_.Enable(&DrvEnableDriver)) {
            err << "k7driver: the driver cannot be enabled (" << DriverError() << ")\n";
            return false;
        }
        if (!device_.Enable(devmode_)) {
            err << "k7driver: the driver refused the device (" << DriverError() << ")\n";
            return false;
        }
        if (!device_.EnableSurface()) {
            err << "k7driver: the driver could not make a page surface for these settings (" << DriverError()
                << ")\n";
            return false;
        }
        return true;
    }
    ddi::Device& Device() { return device_; }
    // Geometry reads this only after Start has succeeded.
    render::DeviceState& State() { return *render::CfgQueryMyDevice(device_.Driver()); }

private:
    platform::Printer printer_;
    std::array<std::uint8_t, drv::kDevModeSize> devmode_;
    ddi::PrinterHandle handle_;
    ddi::DriverTable table_;
    ddi::Device device_;
};

// All images and scripts are loaded before the output is opened, so a bad input file leaves no
// created or truncated output file behind.
int Render(const JobOptions& options, std::ostream& err) {
    if (options.arguments.empty() && options.draw_scripts.empty())
        return Usage(err, "render needs at least one image or --draw script");
    // Pages: each PBM or PGM image, then each drawing script.
    std::vector<ddi::SourceBitmap> images;
    std::vector<DrawScript> scripts;
    std::string problem;
    for (const std::string& file : options.arguments) {
        auto image = LoadImage(file, &problem);
        if (!image) {
            err << "k7driver: " << problem << "\n";
            return 1;
        }
        images.push_back(std::move(*image));
    }
    for (const std::string& file : options.draw_scripts) {
        auto script = DrawScript::Load(file, &problem);
        if (!script) {
            err << "k7driver: " << problem << "\n";
            return 1;
        }
        scripts.push_back(std::move(*script));
    }
    // Without --output, the page data goes to standard output.
    int fd = 1;
    if (options.output) {
        fd = ::open(options.output->c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) {
            err << "k7driver: cannot create " << *options.output << ": " << std::strerror(errno) << "\n";
            return 1;
        }
    }
    ddi::FdSpoolOutput output(fd);
    bool ok = false;
    {
        Job job(options, output);
        // Because of &&, StartDoc runs only when Start succeeded.
        ok = job.Start(err) && job.Device().StartDoc(u"k7driver", 0);
        // Each image becomes its own page, followed by one page per script. Both loops stop at the
        // first failure.
        for (std::size_t i = 0; ok && i < images.size(); ++i) {
            ok = job.Device().PrintPage([&](ddi::PageCanvas& page) { return page.CopyBits(images[i], {0, 0}); });
            // images[i] came from arguments[i], because the images were loaded in argument order.
            if (!ok) err << "k7driver: " << options.arguments[i] << " could not be printed (" << DriverError() << ")\n";
        }
        for (std::size_t i = 0; ok && i < scripts.size(); ++i) {
            ok = job.Device().PrintPage([&](ddi::PageCanvas& page) { return scripts[i].Draw(page, &problem); });
            // problem was set by DrawScript::Draw and names the refused command's line.
            if (!ok) err << "k7driver: " << problem << " (" << DriverError() << ")\n";
        }
        // EndDoc is called even after an earlier failure. Its result can turn ok false but never
        // turns a failure back into success.
        ok = job.Device().EndDoc() && ok;
    }
    if (output.Error() != 0) {
        err << "k7driver: cannot write the page data: " << std::strerror(output.Error()) << "\n";
        ok = false;
    }
    // close runs whenever a file was opened, since it is evaluated before ok. Its failure is
    // reported only when nothing failed before it.
    if (fd != 1 && ::close(fd) != 0 && ok) {
        err << "k7driver: cannot write the page data: " << std::strerror(errno) << "\n";
        ok = false;
    }
    return ok ? 0 : 1;
}

// Writes the name, then each value after a space, on one line. Each element must convert to
// std::int32_t.
template <typename Values>
void PrintRecord(std::ostream& out, const char* name, const Values& values) {
    out << name;
    for (std::int32_t v : values) out << ' ' << v;
    out << '\n';
}

// The device writes to an in-memory spool, so out gets only the records: the paper format, the
// banding format, the page descriptor, then one "band" line for each of the band_count bands.
int Geometry(const JobOptions& options, std::ostream& out, std::ostream& err) {
    if (!options.arguments.empty()) return Usage(err, "geometry takes no images");
    ddi::MemorySpoolOutput output;
    Job job(options, output);
    if (!job.Start(err)) return 1;
    const render::DeviceState& d = job.State();
    PrintRecord(out, "paper_format", d.paper_format);
    const render::BandingFormat& b = d.banding;
    PrintRecord(out, "banding_format",
                std::array{b.initial_bands, b.largest_bands, b.width_align, b.height_align, b.order, b.reserved[0],
                           b.reserved[1], b.flags});
    const render::PageDescriptor& p = d.page;
    PrintRecord(out, "page_descriptor",
                std::array{p.x, p.y, p.aligned_width, p.aligned_height, p.width, p.height, p.stride, p.reserved});
    for (std::int32_t i = 0; i < d.band_count; ++i) {
        const render::Band& band = d.bands[static_cast<std::size_t>(i)];
        PrintRecord(out, "band",
                    std::array{band.x, band.y, band.width, band.height, band.use_width, band.use_height, band.stride,
                               band.flags});
    }
    return 0;
}

// No driver is enabled here. The device mode is converted straight into the record with the
// copy-record and merge-always flags. --hex prints the record as one unbroken hex string;
// otherwise each field is printed on its own line with flags in hex.
int DevMode(const JobOptions& options, std::ostream& out, std::ostream& err) {
    if (!options.arguments.empty()) return Usage(err, "devmode takes no images");
    platform::Printer printer(platform::PrinterStore::Default(), options.printer);
    auto devmode = drv::DevModeForChoices(options.choices, printer);
    // The record the driver builds when it makes a device from this device mode.
    drv::SelfDMode record;
    drv::CfcConvertSelfDMode(record.bytes, devmode, &printer, printer.Name(), 0,
                             drv::kConvertCopyRecord | drv::kConvertMergeAlways, 1);
    if (options.hex) {
        out << HexBytes(record.bytes.data(), record.bytes.size(), "") << '\n';
        return 0;
    }
    for (const drv::FieldInfo& field : drv::SelfDModeFields()) PrintDevModeField(out, record, field, U32Style::kFlagsInHex);
    return 0;
}

// For example, "data set Name 0a:ff" stores the two bytes 0x0A and 0xFF as binary, and "data get
// Name" prints them back as "0A FF".
int Data(const JobOptions& options, std::ostream& out, std::ostream& err) {
    const auto& a = options.arguments;
    if (a.empty() || (a[0] != "get" && a[0] != "set")) return Usage(err, "data needs get or set");
    if (a.size() < 2) return Usage(err, "data " + a[0] + " needs a value name");
    platform::Printer printer(platform::PrinterStore::Default(), options.printer);
    const std::u16string name = platform::Utf8ToUtf16(a[1]);
    if (a[0] == "get") {
        if (a.size() != 2) return Usage(err, "data get takes one value name");
        auto value = printer.GetData(name);
        if (!value) {
            err << "k7driver: printer \"" << platform::Utf16ToUtf8(options.printer) << "\" has no value \"" << a[1]
                << "\"\n";
            return 1;
        }
        out << HexBytes(reinterpret_cast<const std::uint8_t*>(value->bytes.data()), value->bytes.size(), " ") << '\n';
        return 0;
    }
    if (a.size() > 3) return Usage(err, "data set takes a value name and one argument of hexadecimal bytes");
    // Without a third argument, an empty value is stored.
    auto bytes = a.size() == 3 ? ParseHex(a[2]) : std::optional<std::string>("");
    // bytes can be nullopt only when a[2] exists, so reading a[2] here stays in range.
    if (!bytes) return Usage(err, "\"" + a[2] + "\" is not a sequence of hexadecimal bytes");
    if (!printer.SetData(name, platform::kValueBinary, *bytes)) {
        err << "k7driver: cannot store \"" << a[1] << "\" in " << printer.Store().Root().string() << ": "
            << std::strerror(errno) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

// Returns 2, which sets usage errors apart from the 1 returned for failures while running.
int Usage(std::ostream& err, const std::string& problem) {
    err << "k7driver: " << problem << "\n" << kUsage;
    return 2;
}

// Help is recognised only as the first word. Options are parsed before the command is matched, so
// a bad option is reported even for an unknown command name. Any unknown command falls through to
// the last line.
int RunK7Driver(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return Usage(err, "no command");
    const std::string& command = args[0];
    if (command == "--help" || command == "-h") {
        out << kUsage;
        return 0;
    }
    std::string problem;
    // Every word after the command goes to ParseJobOptions. Non-option words such as "get", a
    // value name or a number end up in arguments for the chosen command.
    auto options = ParseJobOptions({args.begin() + 1, args.end()}, &problem);
    if (!options) return Usage(err, problem);
    if (command == "render") return Render(*options, err);
    if (command == "geometry") return Geometry(*options, out, err);
    if (command == "devmode") return DevMode(*options, out, err);
    if (command == "data") return Data(*options, out, err);
    if (command == "caps") return CapsCommand(*options, out, err);
    if (command == "jobattr") return JobAttrCommand(*options, out, err);
    if (command == "event") return EventCommand(*options, out, err);
    if (command == "convert") return ConvertCommand(*options, out, err);
    if (command == "ppd") return PpdCommand(*options, out, err);
    return Usage(err, "unknown command \"" + command + "\"");
}

}  // namespace k7::tool
