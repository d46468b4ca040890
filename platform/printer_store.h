// The per-printer store that stands in for the spooler's printer records: stored data values,
// the printer's properties and its default device mode, as files under one root folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace k7::platform {

// Value types of stored data, as the spooler numbers them.
inline constexpr std::uint32_t kValueString = 1;
inline constexpr std::uint32_t kValueBinary = 3;
inline constexpr std::uint32_t kValueDword = 4;

// A stored file larger than this is treated as unreadable.
inline constexpr std::uintmax_t kMaxStoredBytes = 1u << 20;

struct StoredValue {
    std::uint32_t type = kValueBinary;
    std::string bytes;
};

// What the spooler keeps about a printer besides its data values. Linux has no such record;
// these defaults stand for a printer on a CUPS queue and can be changed per printer.
struct PrinterProperties {
    std::u16string port_name = u"cups:";
    std::u16string driver_name = u"K-7Duo";
    std::u16string print_processor = u"pdftopdf";
    std::uint32_t attributes = 0;
};

// Layout under the root: one folder per printer (its name percent-encoded), holding
// values/NAME.TYPE (each value's exact bytes), printer.conf (key=value lines: port,
// driver, processor, attributes) and devmode (the default device mode's exact bytes).
// Every write replaces its file whole, so a failed write leaves the previous content.
class PrinterStore {
public:
    explicit PrinterStore(std::filesystem::path root) : root_(std::move(root)) {}
    // K7_PRINTER_DATA; else the machine's store of the CUPS queues when that folder exists
    // (the queue installation makes it, writable only by root and the lpadmin group); else
    // $XDG_DATA_HOME/k7duo/printers (default ~/.local/share/k7duo/printers).
    static PrinterStore Default(const std::filesystem::path& system_root = kSystemRoot);
    static constexpr const char* kSystemRoot = "/var/lib/k7duo/printers";

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path PrinterFolder(std::u16string_view printer) const;

    std::optional<StoredValue> ReadValue(std::u16string_view printer, std::u16string_view name) const;
    bool WriteValue(std::u16string_view printer, std::u16string_view name, std::uint32_t type,
                    std::string_view bytes) const;

    // Missing or unreadable keys keep their defaults.
    PrinterProperties ReadProperties(std::u16string_view printer) const;
    bool WriteProperties(std::u16string_view printer, const PrinterProperties& properties) const;

    std::optional<std::string> ReadDefaultDevMode(std::u16string_view printer) const;
    bool WriteDefaultDevMode(std::u16string_view printer, std::string_view bytes) const;

private:
    std::filesystem::path root_;
};

}  // namespace k7::platform
