// Settings record fields as text.
#include "tools/k7driver/devmode_fields.h"

#include "platform/utf16.h"

#include <iomanip>
#include <ostream>

namespace k7::tool {

void PrintDevModeField(std::ostream& out, const drv::SelfDMode& record, const drv::FieldInfo& f, U32Style style) {
    // Writes one line per field: the name, a space, then the value formatted by the field's kind.
    out << f.name << ' ';
    switch (f.kind) {
    case drv::FieldKind::kText: out << platform::Utf16ToUtf8(record.Text(f.offset)); break;
    case drv::FieldKind::kU16: out << record.U16(f.offset); break;
    case drv::FieldKind::kI16: out << record.I16(f.offset); break;
    // The 32 bits are read unsigned and reinterpreted as signed.
    case drv::FieldKind::kI32: out << static_cast<std::int32_t>(record.U32(f.offset)); break;
    case drv::FieldKind::kU32:
        // dmFields and Signature print as 8 zero-padded uppercase hex digits in either style, for
        // example 0x0200A74F. The stream goes back to decimal and space fill afterwards, so later
        // fields print in decimal.
        if (style == U32Style::kAllInHex || f.name == "dmFields" || f.name == "Signature") {
            out << "0x" << std::hex << std::uppercase << std::setw(8) << std::setfill('0') << record.U32(f.offset)
                << std::dec << std::setfill(' ');
        } else {
            out << record.U32(f.offset);
        }
        break;
    case drv::FieldKind::kBytes:
        out << std::hex << std::uppercase << std::setfill('0');
        // Widening to int prints each byte as a number rather than a character, two digits per
        // byte; for example 0x0B prints as 0B.
        for (std::size_t i = 0; i < f.size; ++i) out << std::setw(2) << int{record.bytes[f.offset + i]};
        out << std::dec << std::setfill(' ');
        break;
    }
    out << '\n';
}

}  // namespace k7::tool
