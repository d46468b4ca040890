// The interface driver's exports. Each returns its result and sets the engine's last error as
// stated; device modes from callers are bounded by the sizes given with them.
#pragma once

#include "driver/ui/property_headers.h"
#include "platform/property_sheet.h"

#include <cstddef>
#include <cstdint>

#define K7_UI_EXPORT extern "C" __attribute__((visibility("default")))

namespace k7::platform {
class Printer;
}

// Conversion modes of DrvConvertDevMode.
inline constexpr std::uint32_t kConvertDevMode = 1;
inline constexpr std::uint32_t kConvertDevMode351 = 2;
inline constexpr std::uint32_t kConvertDriverDefault = 4;

// Always 1; attach keeps the module handle.
K7_UI_EXPORT int DllMain(void* module, std::uint32_t reason);

// Mode 1: the input (input_size bytes) merged into the printer's settings, into an output of
// *size bytes; mode 4: the printer's settings. TRUE with *size 344; FALSE with last error 87
// (missing argument, unknown mode, printer not opened) or 122 (*size below 344; mode 4 then
// sets *size to 344), or *size 0 when the conversion failed.
K7_UI_EXPORT int DrvConvertDevMode(const char16_t* printer_name, const std::uint8_t* input, std::size_t input_size,
                                   std::uint8_t* output, std::int32_t* size, std::uint32_t mode);

// Mode 0: 344, the size of a device mode. With the prompt bit the sheet's result (1 OK,
// 2 Cancel), -1 when no sheet could be shown; without it 1, or 0 when the conversion failed.
// -1 with last error 87 for the copy bit without output or the modify bit without input.
K7_UI_EXPORT std::int32_t DrvDocumentProperties(void* parent, k7::platform::Printer* printer,
                                                const char16_t* device_name, std::uint8_t* output,
                                                std::size_t output_capacity, const std::uint8_t* input,
                                                std::size_t input_size, std::uint32_t mode);
// DrvDocumentProperties with the advanced, prompt and copy bits.
K7_UI_EXPORT std::int32_t DrvAdvancedDocumentProperties(void* parent, k7::platform::Printer* printer,
                                                        const char16_t* device_name, std::uint8_t* output,
                                                        std::size_t output_capacity, const std::uint8_t* input,
                                                        std::size_t input_size);

// The sheet routines: info is the host's (or none, for a document header in param); 1 done,
// -1 refused, or without info the document header's answer.
K7_UI_EXPORT std::int32_t DrvDocumentPropertySheets(k7::platform::sheet::SheetInfo* info, std::intptr_t param);
K7_UI_EXPORT std::int32_t DrvDevicePropertySheets(k7::platform::sheet::SheetInfo* info, std::intptr_t param);
// TRUE when the device sheet reported a non-zero result; FALSE also when no sheet could be shown.
K7_UI_EXPORT int PrinterProperties(void* parent, k7::platform::Printer* printer);

// The answer for a capability index (-1 unsupported or failed); list answers are counts and,
// with an output, fill it. An output smaller than the answer needs gets nothing: -1 and
// last error 122.
K7_UI_EXPORT std::int32_t DrvDeviceCapabilities(k7::platform::Printer* printer, const char16_t* device_name,
                                                std::uint16_t index, void* output, std::size_t output_size,
                                                const std::uint8_t* devmode, std::size_t devmode_size);
// Paper names (16) and ready papers (29) into output_chars characters of 64-character slots.
K7_UI_EXPORT std::int32_t DrvSplDeviceCaps(k7::platform::Printer* printer, const char16_t* device_name,
                                           std::uint16_t index, char16_t* output, std::uint32_t output_chars,
                                           const std::uint8_t* devmode, std::size_t devmode_size);

// Fills the attribute block of a level (1 to 4; 28, 32, 36 or 56 bytes) and may set the
// job's collate field. TRUE when the print processor does part of the work.
K7_UI_EXPORT int DrvQueryJobAttributes(k7::platform::Printer* printer, std::uint8_t* devmode, std::size_t devmode_size,
                                       std::uint32_t level, std::uint8_t* attributes, std::size_t attributes_size);
// Events 1 to 8; event 3 sets the printer up, event 8 takes a const BidiNotification* in param.
K7_UI_EXPORT int DrvPrinterEvent(const char16_t* printer_name, std::int32_t event, std::uint32_t flags,
                                 std::intptr_t param);
// Level 1 with its information (a k7::ui::UpgradeInfo1): TRUE.
K7_UI_EXPORT int DrvUpgradePrinter(std::uint32_t level, const void* info);

K7_UI_EXPORT int DevQueryPrint(k7::platform::Printer* printer, const std::uint8_t* devmode, std::size_t devmode_size,
                               std::uint32_t* resource_id);
K7_UI_EXPORT int DevQueryPrintEx(k7::ui::QueryPrintInfo* info);
// 0 (not supported) for every event.
K7_UI_EXPORT std::int32_t DrvDocumentEvent(k7::platform::Printer* printer, void* device_context, std::int32_t event,
                                           std::uint32_t input_size, const void* input, std::uint32_t output_size,
                                           void* output);
// FALSE with last error 50: the device has no colour profile.
K7_UI_EXPORT int DrvQueryColorProfile(k7::platform::Printer* printer, const std::uint8_t* devmode,
                                      std::size_t devmode_size, std::uint32_t query_mode, void* profile,
                                      std::uint32_t* profile_size, std::uint32_t* profile_flags);
