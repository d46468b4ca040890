// Printing a settings record's fields one a line, "NAME VALUE", for the devmode and convert
// commands.
#pragma once

#include "driver/common/selfdmode.h"

#include <iosfwd>

namespace k7::tool {

// How 32-bit unsigned fields print: in hexadecimal only the field bits and the signature
// (devmode), or all of them (convert).
enum class U32Style { kFlagsInHex, kAllInHex };

void PrintDevModeField(std::ostream& out, const drv::SelfDMode& record, const drv::FieldInfo& f, U32Style style);

}  // namespace k7::tool
