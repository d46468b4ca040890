// Writing a job's choices into a device mode.
#include "driver/common/job_choices.h"

#include "driver/ddi/devmode.h"
#include "platform/printer.h"

#include <algorithm>

namespace k7::drv {

namespace dm = ddi::devmode;

void ApplyJobChoices(const JobChoices& choices, SelfDMode& devmode) {
    // The field bits are gathered in the local copy and written back once after the public fields,
    // so each set16 call only adds bits and never clears ones already present in the record.
    std::uint32_t fields = devmode.U32(dm::kFields);
    // An unset choice leaves both the value and its bit untouched; a set one keeps only its low 16
    // bits, so 70000 is stored as 4464.
    auto set16 = [&](std::size_t offset, std::optional<std::int32_t> value, std::uint32_t bits) {
        if (!value) return;
        devmode.SetU16(offset, static_cast<std::uint16_t>(*value));
        fields |= bits;
    };
    set16(dm::kPaperSize, choices.paper_code, dm::kFieldPaperSize);
    set16(dm::kPaperLength, choices.length, dm::kFieldPaperSize | dm::kFieldPaperLength);
    set16(dm::kOrientation, choices.orientation, dm::kFieldOrientation);
    set16(dm::kCopies, choices.copies, dm::kFieldCopies);
    devmode.SetU32(dm::kFields, fields);
    // Mirror and dither go in by value with no field bit; one dither_row value is written to both
    // dither fields.
    if (choices.mirror) devmode.Set(Field::BytePosMode, *choices.mirror);
    if (choices.dither_row) {
        devmode.Set(Field::GraphicsDither, *choices.dither_row);
        devmode.Set(Field::BitmapDither, *choices.dither_row);
    }
    // Private fields come last, so an entry naming BytePosMode or a dither field overrides mirror
    // or dither_row.
    for (const auto& [field, value] : choices.private_fields) devmode.Set(field, value);
}

std::array<std::uint8_t, kDevModeSize> DevModeForChoices(const JobChoices& choices, platform::Printer& printer) {
    SelfDMode devmode;
    // The record starts as the printer's default device mode, so any choice left unset keeps the
    // printer's default.
    CfcConvertSelfDMode(devmode.bytes, {}, &printer, printer.Name(), 0, kConvertCopyDevMode, 16);
    ApplyJobChoices(choices, devmode);
    std::array<std::uint8_t, kDevModeSize> bytes;
    // Only the first kDevModeSize bytes are returned; the rest of the record is not part of the
    // result.
    std::copy_n(devmode.bytes.begin(), bytes.size(), bytes.begin());
    return bytes;
}

}  // namespace k7::drv
