// The records callers hand the interface driver: document and device property headers, the
// mode bits of document property calls, upgrade information and the query-print block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace k7::platform {
class Printer;
}

namespace k7::ui {

// Mode bits of document property calls.
inline constexpr std::uint32_t kModeUpdate = 0x1;        // the result becomes the caller's settings
inline constexpr std::uint32_t kModeCopy = 0x2;          // the result is copied to the output device mode
inline constexpr std::uint32_t kModePrompt = 0x4;        // the user edits the settings in a sheet
inline constexpr std::uint32_t kModeModify = 0x8;        // the input device mode is merged
inline constexpr std::uint32_t kModeAdvanced = 0x10;     // advanced document properties
inline constexpr std::uint32_t kModeNoPermission = 0x20;  // the user may not change settings
inline constexpr std::uint32_t kModeUserDefault = 0x40;  // printing preferences
inline constexpr std::uint32_t kModeAdvancedDialog = kModeAdvanced | kModePrompt | kModeCopy;

// A document's settings as a caller asks for them. The device modes are bounded by their
// sizes: the input is read only within input_size, the output written only within
// output_capacity.
struct DocumentPropertyHeader {
    std::uint16_t size = sizeof(DocumentPropertyHeader);
    platform::Printer* printer = nullptr;
    const char16_t* device_name = nullptr;
    const std::uint8_t* input = nullptr;
    std::size_t input_size = 0;
    std::uint8_t* output = nullptr;
    std::size_t output_capacity = 0;
    std::uint32_t mode = 0;
    std::int32_t output_size = 0;  // the caller's output size; the driver sets the size it needs
};

inline constexpr std::uint16_t kDeviceNoPermission = 0x1;
// Stored (a 32-bit 1) to learn whether the user may change the printer's settings.
inline constexpr std::u16string_view kPermissionValue = u"Permission";

// A printer's own properties as the spooler asks for them.
struct DevicePropertyHeader {
    std::uint16_t size = sizeof(DevicePropertyHeader);
    std::uint16_t flags = 0;
    platform::Printer* printer = nullptr;
    const char16_t* printer_name = nullptr;
};

// Level 1 upgrade information: the printer and where the old driver's files were.
struct UpgradeInfo1 {
    const char16_t* printer_name = nullptr;
    const char16_t* old_driver_directory = nullptr;
};

// What the spooler asks before it prints a job with a device mode.
struct QueryPrintInfo {
    std::uint16_t size = sizeof(QueryPrintInfo);
    std::uint16_t level = 1;
    platform::Printer* printer = nullptr;
    const std::uint8_t* devmode = nullptr;
    std::size_t devmode_size = 0;
    char16_t* error_text = nullptr;  // where a reason for refusing would go
    std::uint32_t error_chars = 0;
};

}  // namespace k7::ui
