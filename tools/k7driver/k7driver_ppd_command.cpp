// k7driver ppd: media, sizes, extents, resolutions, copies and the landscape turn as the
// interface driver answers them for the printer, its stored choices as the PPD's defaults,
// and each medium's printable area from the graphics driver's page geometry.
#include "tools/k7driver/k7driver_ppd_command.h"

#include "driver/common/media_table.h"
#include "driver/common/selfdmode.h"
#include "tools/k7driver/job_options.h"
#include "driver/cups/ppd_writer.h"
#include "driver/ddi/byte_order.h"
#include "driver/ddi/engine/engine.h"
#include "driver/render/geometry.h"
#include "driver/ui/device_caps.h"
#include "driver/ui/entry_points.h"
#include "platform/atomic_file.h"
#include "platform/printer.h"
#include "platform/printer_store.h"
#include "platform/utf16.h"

#include <cstdio>
#include <optional>
#include <ostream>
#include <vector>

namespace k7::tool {
namespace {

using drv::Field;

// One capability of the printer's stored settings: the answer and its entries.
struct Answer {
    // The driver's answer to the sizing call. It stays -1 until Ask sets it, and Ask gives back
    // nothing when the answer is negative, so any Answer it returns has a count of zero or more.
    std::int32_t count = -1;
    std::vector<std::uint8_t> entries;
    // Reads the i-th 4-byte value. Capabilities that answer in pairs are indexed as 2*n and 2*n+1:
    // the pair for medium 3 is values 6 and 7.
    std::int32_t Value32(std::size_t i) const { return static_cast<std::int32_t>(ddi::LoadU32(entries.data() + 4 * i)); }
    std::uint16_t Code16(std::size_t i) const { return ddi::LoadU16(entries.data() + 2 * i); }
    // Names lie in fixed slots of `chars` UTF-16 units each, so name i starts at byte 2*i*chars
    // (with 64 chars, name 2 starts at byte 256). A zero unit ends the name early; a name that
    // fills its slot ends at the slot's edge.
    std::string Name(std::size_t i, std::size_t chars) const {
        std::u16string name;
        for (std::size_t c = 0; c < chars; ++c) {
            char16_t ch = static_cast<char16_t>(ddi::LoadU16(entries.data() + 2 * (i * chars + c)));
            if (!ch) break;
            name.push_back(ch);
        }
        return platform::Utf16ToUtf8(name);
    }
};

// Calls the driver twice against the printer's stored settings, since no device mode is passed.
// The first call, with no buffer, gives the count. The second fills a buffer sized from the
// capability's layout and must give the same count, or the answer counts as failed.
std::optional<Answer> Ask(platform::Printer& printer, std::uint16_t index) {
    auto ask = [&](void* output, std::size_t size) {
        return DrvDeviceCapabilities(&printer, printer.Name().c_str(), index, output, size, nullptr, 0);
    };
    Answer a;
    a.count = ask(nullptr, 0);
    if (a.count < 0) return std::nullopt;
    const ui::CapabilityLayout layout = ui::CapabilityOutputLayout(index);
    // Capabilities with no entries answer with the count alone, so the second call is skipped.
    if (layout.entry == ui::CapabilityEntry::kNone) return a;
    // Holds count entries when the answer counts entries, and one entry otherwise. For example, a
    // count of 5 with 8-byte entries needs 40 bytes.
    a.entries.resize((layout.answer_counts_entries ? static_cast<std::size_t>(a.count) : 1) * layout.entry_bytes);
    if (ask(a.entries.data(), a.entries.size()) != a.count) return std::nullopt;
    return a;
}

// The portrait printable area of a medium at a piece length, from the graphics driver's
// paper format.
void PrintableArea(cups::PpdMedium& m) {
    // Starts from a reset record so that only the paper size and piece length differ from the
    // defaults. Then it asks the geometry code for the portrait paper format at that size.
    drv::SelfDMode record;
    drv::UdcResetSelfDMode(record, nullptr, {});
    record.Set(Field::PaperSize, m.code);
    record.Set(Field::PaperLength, m.length);
    render::PaperFormat format;
    std::array<std::int32_t, 4> margins;
    render::UdgSetPaperFormat(format, margins, record, drv::kPortrait);
    // Splits the difference between format[1] and format[3] evenly between the two ends. If
    // format[1] is 1000 and format[3] is 940, the bottom is 30 and the top is 970.
    const std::int32_t end = (format[1] - format[3]) / 2;
    // The left edge depends only on the medium code, not on the piece length; the right edge is
    // format[2] beyond it.
    m.left = render::MediumSideMargins(m.code).second;
    m.right = m.left + format[2];
    m.bottom = end;
    m.top = end + format[3];
}

}  // namespace

// Needs all seven capabilities and the driver's default device mode, or nothing is written. Medium
// i takes entry i from the codes, sizes and names, so those three counts must match.
int PpdCommand(const JobOptions& options, std::ostream& out, std::ostream& err) {
    if (!options.arguments.empty()) {
        err << "k7driver: ppd takes no arguments\nusage: k7driver ppd [--printer NAME] [--output PATH]\n";
        return 2;
    }
    platform::Printer printer(platform::PrinterStore::Default(), options.printer);
    auto codes = Ask(printer, ui::kCapPapers);
    auto sizes = Ask(printer, ui::kCapPaperSizes);
    auto names = Ask(printer, ui::kCapPaperNames);
    auto smallest = Ask(printer, ui::kCapMinExtent);
    auto largest = Ask(printer, ui::kCapMaxExtent);
    auto resolutions = Ask(printer, ui::kCapResolutions);
    auto copies = Ask(printer, ui::kCapCopies);
    drv::SelfDMode settings;
    // The device mode buffer's capacity, passed in and written back through the pointer.
    std::int32_t size = static_cast<std::int32_t>(drv::kDevModeSize);
    if (!codes || !sizes || !names || !smallest || !largest || !resolutions || !copies ||
        codes->count != sizes->count || codes->count != names->count ||
        !DrvConvertDevMode(options.printer.c_str(), nullptr, 0, settings.bytes.data(), &size, kConvertDriverDefault)) {
        err << "k7driver: the interface driver did not describe printer \"" << platform::Utf16ToUtf8(options.printer)
            << "\" (error " << ddi::GetLastError() << ")\n";
        return 1;
    }

    cups::PpdDescription d;
    for (std::int32_t i = 0; i < codes->count; ++i) {
        const auto n = static_cast<std::size_t>(i);
        // Size pair n gives the medium's width, then its length, in the same order as the custom
        // medium below.
        cups::PpdMedium m{names->Name(n, ui::kPaperNameChars), codes->Code16(n), sizes->Value32(2 * n),
                          sizes->Value32(2 * n + 1)};
        PrintableArea(m);
        d.media.push_back(m);
    }
    d.default_code = settings.Get(Field::PaperSize);
    d.min_width = smallest->Value32(0);
    d.min_length = smallest->Value32(1);
    d.max_width = largest->Value32(0);
    d.max_length = largest->Value32(1);
    // An unnamed custom medium at the largest extent. Only its bottom margin is kept, as the end
    // margin for custom sizes.
    cups::PpdMedium custom{"", drv::kCustomPaperCode, d.max_width, d.max_length};
    PrintableArea(custom);
    d.end_margin = custom.bottom;
    for (std::int32_t i = 0; i < resolutions->count; ++i)
        d.resolutions.emplace_back(resolutions->Value32(2 * static_cast<std::size_t>(i)),
                                   resolutions->Value32(2 * static_cast<std::size_t>(i) + 1));
    // The copies answer is the number itself and is not used as an entry count.
    d.max_copies = copies->count;
    d.default_dither = settings.Get(Field::GraphicsDither);
    // Any nonzero byte position mode makes mirroring the default.
    d.default_mirror = settings.Get(Field::BytePosMode) != 0;
    const std::uint16_t version = drv::UdcGetDriverVersion();
    char text[16];
    // High byte, then low byte as two digits: 0x0105 gives "1.05". The longest result, "255.255",
    // fits in the 16 bytes.
    std::snprintf(text, sizeof text, "%d.%02d", version >> 8, version & 0xFF);
    d.version = text;

    const std::string ppd = cups::WritePpd(d);
    // With --output, the PPD goes to the file alone and nothing is written to out.
    if (options.output) {
        if (!platform::WriteFileAtomically(*options.output, ppd)) {
            err << "k7driver: cannot write " << *options.output << "\n";
            return 1;
        }
        return 0;
    }
    out << ppd;
    return 0;
}

}  // namespace k7::tool
