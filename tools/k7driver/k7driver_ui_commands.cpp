// k7driver caps, jobattr, event and convert: the interface driver's answers as a host program
// (the PPD generator, an administrator) sees them.
#include "tools/k7driver/k7driver_ui_commands.h"

#include "tools/k7driver/devmode_fields.h"
#include "tools/k7driver/job_options.h"
#include "tools/k7driver/k7driver_commands.h"
#include "driver/ddi/engine/engine.h"
#include "driver/ui/device_caps.h"
#include "driver/ui/entry_points.h"
#include "driver/ui/job_attributes.h"
#include "platform/printer.h"
#include "platform/printer_store.h"
#include "platform/utf16.h"

#include <charconv>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace k7::tool {
namespace {

// The one argument of a command as a whole number from lo to hi.
std::optional<std::int64_t> Argument(const JobOptions& options, const char* command, const char* what,
                                     std::int64_t lo, std::int64_t hi, std::ostream& err) {
    // Exactly one argument is taken. from_chars has to consume the whole text, so "12x", " 12" and
    // "+12" are refused, and values that overflow are refused through ec. The bounds lo and hi are
    // both allowed. On failure, Usage has already printed, and callers return 2.
    if (options.arguments.size() != 1) {
        Usage(err, std::string(command) + " takes one " + what);
        return std::nullopt;
    }
    const std::string& text = options.arguments[0];
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi) {
        Usage(err, std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " +
                       std::to_string(hi) + ", not \"" + text + "\"");
        return std::nullopt;
    }
    return value;
}

// The driver's last error as text, for the failure messages below.
std::string Error() { return "error " + std::to_string(ddi::GetLastError()); }

// Reads one name of up to `chars` UTF-16 units, stopping at the first zero unit.
std::string NameAt(const std::uint8_t* at, std::size_t chars) {
    std::u16string name;
    for (std::size_t i = 0; i < chars; ++i) {
        auto c = static_cast<char16_t>(ddi::LoadU16(at + 2 * i));
        if (c == 0) break;
        name.push_back(c);
    }
    return platform::Utf16ToUtf8(name);
}

// Writes one line per entry: pairs are separated by a space, and names take entry_bytes / 2 units.
// CapsCommand returns before printing when the entry kind is kNone, so that case is not reached
// from there.
void PrintEntry(std::ostream& out, const ui::CapabilityLayout& layout, const std::uint8_t* at) {
    switch (layout.entry) {
    case ui::CapabilityEntry::kCode16: out << ddi::LoadU16(at); break;
    case ui::CapabilityEntry::kValue32: out << static_cast<std::int32_t>(ddi::LoadU32(at)); break;
    case ui::CapabilityEntry::kPair32:
        out << static_cast<std::int32_t>(ddi::LoadU32(at)) << ' ' << static_cast<std::int32_t>(ddi::LoadU32(at + 4));
        break;
    case ui::CapabilityEntry::kName: out << NameAt(at, layout.entry_bytes / 2); break;
    case ui::CapabilityEntry::kNone: break;
    }
    out << '\n';
}

}  // namespace

// Unlike the PPD command, passes a device mode built from the given choices. The first line is
// always the raw answer, even when it is negative. A negative answer still exits 0, because the
// answer itself is the output. INDEX is limited to 0..0xFFFF, so the casts to 16 bits are exact.
int CapsCommand(const JobOptions& options, std::ostream& out, std::ostream& err) {
    auto index = Argument(options, "caps", "INDEX", 0, 0xFFFF, err);
    if (!index) return 2;
    platform::Printer printer(platform::PrinterStore::Default(), options.printer);
    auto devmode = drv::DevModeForChoices(options.choices, printer);
    auto ask = [&](void* output, std::size_t size) {
        return DrvDeviceCapabilities(&printer, printer.Name().c_str(), static_cast<std::uint16_t>(*index), output,
                                     size, devmode.data(), devmode.size());
    };
    const std::int32_t answer = ask(nullptr, 0);
    out << answer << '\n';
    const ui::CapabilityLayout layout = ui::CapabilityOutputLayout(static_cast<std::uint16_t>(*index));
    if (layout.entry == ui::CapabilityEntry::kNone || answer < 0) return 0;
    // An answer of 3 for a capability counting 8-byte entries reads 24 bytes; other capabilities
    // read one entry.
    const std::size_t entries = layout.answer_counts_entries ? static_cast<std::size_t>(answer) : 1;
    std::vector<std::uint8_t> output(entries * layout.entry_bytes);
    // A different answer on the second call fails after the answer line has already been printed.
    if (ask(output.data(), output.size()) != answer) {
        err << "k7driver: the capability's entries could not be read (" << Error() << ")\n";
        return 1;
    }
    for (std::size_t i = 0; i < entries; ++i) PrintEntry(out, layout, output.data() + i * layout.entry_bytes);
    return 0;
}

// The block is sized for the requested level. Levels 2, 3 and 4 each print the fields of the lower
// levels plus their own. The driver's result is printed last and does not change the exit code.
int JobAttrCommand(const JobOptions& options, std::ostream& out, std::ostream& err) {
    auto level = Argument(options, "jobattr", "LEVEL", 1, ui::kMaxJobAttributesLevel, err);
    if (!level) return 2;
    platform::Printer printer(platform::PrinterStore::Default(), options.printer);
    auto devmode = drv::DevModeForChoices(options.choices, printer);
    const auto lvl = static_cast<std::uint32_t>(*level);
    std::vector<std::uint8_t> block(ui::JobAttributesSize(lvl));
    const int result = DrvQueryJobAttributes(&printer, devmode.data(), devmode.size(), lvl, block.data(), block.size());
    const ui::JobAttributes a = ui::LoadJobAttributes(block, lvl);
    out << "job_pages_per_sheet " << a.job_pages_per_sheet << "\ndriver_pages_per_sheet " << a.driver_pages_per_sheet
        << "\nborder_flags " << a.border_flags << "\njob_page_order " << a.job_page_order << "\ndriver_page_order "
        << a.driver_page_order << "\njob_copies " << a.job_copies << "\ndriver_copies " << a.driver_copies << '\n';
    if (lvl >= 2) out << "colour_optimisation " << a.colour_optimisation << '\n';
    if (lvl >= 3) out << "print_quality " << a.print_quality << "\ny_resolution " << a.y_resolution << '\n';
    if (lvl >= 4)
        out << "duplex_flags " << a.duplex_flags << "\npages_per_sheet_direction " << a.pages_per_sheet_direction
            << "\nbooklet_flags " << a.booklet_flags << "\nhorizontal_scaling " << a.horizontal_scaling
            << "\nvertical_scaling " << a.vertical_scaling << '\n';
    out << "result " << result << '\n';
    return 0;
}

// N must fit in 32 bits signed, so the cast is exact. The two trailing arguments are always zero,
// and a nonzero result counts as accepted.
int EventCommand(const JobOptions& options, std::ostream& out, std::ostream& err) {
    auto event = Argument(options, "event", "N", std::numeric_limits<std::int32_t>::min(),
                          std::numeric_limits<std::int32_t>::max(), err);
    if (!event) return 2;
    const int result = DrvPrinterEvent(options.printer.c_str(), static_cast<std::int32_t>(*event), 0, 0);
    out << "result " << result << '\n';
    if (result) return 0;
    err << "k7driver: the driver refused event " << *event << " (" << Error() << ")\n";
    return 1;
}

int ConvertCommand(const JobOptions& options, std::ostream& out, std::ostream& err) {
    // MODE goes up to the 32-bit unsigned maximum, which the 64-bit argument holds without loss.
    auto mode = Argument(options, "convert", "MODE", 0, std::numeric_limits<std::uint32_t>::max(), err);
    if (!mode) return 2;
    platform::Printer printer(platform::PrinterStore::Default(), options.printer);
    auto input = drv::DevModeForChoices(options.choices, printer);
    drv::SelfDMode record;
    auto size = static_cast<std::int32_t>(drv::kDevModeSize);
    // size goes in as the record's capacity and comes back as the size the driver reports.
    if (!DrvConvertDevMode(options.printer.c_str(), input.data(), input.size(), record.bytes.data(), &size,
                           static_cast<std::uint32_t>(*mode))) {
        err << "k7driver: the driver refused the conversion (" << Error() << ")\n";
        return 1;
    }
    // What the spooler does with a printer's device mode: keep it as the printer's default,
    // which the drivers read the stored settings against.
    if (options.store &&
        !platform::PrinterStore::Default().WriteDefaultDevMode(
            options.printer, std::string_view(reinterpret_cast<const char*>(record.bytes.data()), drv::kDevModeSize))) {
        err << "k7driver: cannot store the default device mode of the printer\n";
        return 1;
    }
    // The reported size is printed, but the dump and fields below always cover all kDevModeSize
    // bytes of the record.
    out << "size " << size << '\n';
    // Two upper-case hex digits per byte with no separators; int{} makes each byte print as a
    // number rather than a character. The stream's base and fill are restored afterwards.
    if (options.hex) {
        out << std::hex << std::uppercase << std::setfill('0');
        for (std::size_t i = 0; i < drv::kDevModeSize; ++i) out << std::setw(2) << int{record.bytes[i]};
        out << std::dec << std::setfill(' ') << '\n';
        return 0;
    }
    // Fields that would reach past the record's bytes are skipped.
    for (const drv::FieldInfo& field : drv::SelfDModeFields()) {
        if (field.offset + field.size <= drv::kDevModeSize) PrintDevModeField(out, record, field, U32Style::kAllInHex);
    }
    return 0;
}

}  // namespace k7::tool
