// Printer events: the events the spooler sends, the tray schema names of the bidirectional
// interface, and the user-mode driver table with the value that marks such a driver.
#pragma once

#include <cstdint>
#include <string_view>

namespace k7::platform {
class Printer;
}

namespace k7::ui {

// Events 1 to 8 are known; the others need nothing of this driver.
enum PrinterEvent : std::int32_t {
    kEventInitialise = 3,
    kEventConfigurationChange = 8,
};
inline constexpr std::int32_t kFirstEvent = 1;
inline constexpr std::int32_t kLastEvent = 8;

inline constexpr std::u16string_view kTray1Schema = u"\\Printer.Configuration.Paper:Tray1";
inline constexpr std::u16string_view kTray2Schema = u"\\Printer.Configuration.Paper:Tray2";

// A driver that runs in user mode, and the marker text stored for its printers.
struct UserModeDriver {
    std::u16string_view driver_name;  // at most 31 characters
    std::u16string_view marker;       // at most 7 characters
};
extern const UserModeDriver g_UMDriverList[];

inline constexpr std::u16string_view kUserModeDriverValue = u"SPLUserModePrinterDriver";

// Stores the marker as the printer's "SPLUserModePrinterDriver" value: a string of its
// characters without a terminating 0. 1 on success.
int RtcWriteRegUserModeName(platform::Printer* printer, std::u16string_view printer_name, std::u16string_view marker);

}  // namespace k7::ui
