// Opening a printer by its name, as the drivers do when the spooler hands them a name and no
// handle; its stored data lives in the default printer store.
#pragma once

#include "platform/printer.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace k7::platform {

// Printer names are shorter than this many characters.
inline constexpr std::size_t kMaxPrinterNameChars = 260;

// nullptr when the name cannot name a printer: empty or too long.
std::unique_ptr<Printer> OpenPrinter(std::u16string_view name);

}  // namespace k7::platform
