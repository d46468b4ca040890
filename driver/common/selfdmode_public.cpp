// Rebuilding the public device mode from the private settings.
#include "driver/common/media_table.h"
#include "driver/common/selfdmode.h"

#include <algorithm>

namespace k7::drv {
namespace dm = ddi::devmode;

namespace {

// Rebuilds the 220-byte public part from the private settings. After clearing it, the code writes
// the name and header sizes. Orientation, paper, cut length, copies, source and the resolution
// row's values follow as 16-bit values, then a few fixed values. N-up and collate depend on the
// option code their selectors choose. kBaseFields holds the dmFields bits set on every rebuild;
// the N-up and collate bits are added only when those settings are left to the system or the
// record.
constexpr std::uint32_t kBaseFields = dm::kFieldOrientation | dm::kFieldPaperSize | dm::kFieldPaperLength |
                                      dm::kFieldPaperWidth | dm::kFieldCopies | dm::kFieldDefaultSource |
                                      dm::kFieldPrintQuality | dm::kFieldYResolution | dm::kFieldMediaType;

// N-up values of the public part: one page per sheet, or left to the system.
constexpr std::uint32_t kNupOnePage = 2;
constexpr std::uint32_t kNupSystem = 1;

}  // namespace

void UdcUpdateCmnDModeArea(SelfDMode& record, platform::Printer*, std::u16string_view device_name) {
    // Clearing first leaves the resolution and form name at 0 when their row is unknown.
    std::fill_n(record.bytes.begin(), kPublicSize, 0);
    if (!device_name.empty()) record.SetText(dm::kDeviceName, DeviceNameInForm(device_name, 1));
    int row = UduGetPaperListIndex(record, record.Get(Field::PaperSize));
    std::int32_t size[2] = {0, 0};
    // The published paper width stays 0 when the paper code is not in the list.
    if (row >= 0) UduGetPaperListSize(record, row, size);
    int resolution = record.Get(Field::ResolutionIndex);
    bool known_resolution = resolution >= 0 && resolution < UduGetDevResoListCount(record);

    record.SetU16(dm::kSpecVersion, kSpecVersion);
    record.SetU16(dm::kDriverVersion, g_DriverVersion);
    record.SetU16(dm::kSize, static_cast<std::uint16_t>(kPublicSize));
    record.SetU16(dm::kDriverExtra, static_cast<std::uint16_t>(kPrivateSize));
    record.SetU16(dm::kOrientation, static_cast<std::uint16_t>(record.Get(Field::Orientation)));
    record.SetU16(dm::kPaperSize, static_cast<std::uint16_t>(record.Get(Field::PaperSize)));
    record.SetU16(dm::kPaperLength, static_cast<std::uint16_t>(record.Get(Field::PaperLength)));
    record.SetU16(dm::kPaperWidth, static_cast<std::uint16_t>(size[0]));
    record.SetU16(dm::kScale, 100);
    record.SetU16(dm::kCopies, static_cast<std::uint16_t>(record.Get(Field::Copies)));
    record.SetU16(dm::kDefaultSource, static_cast<std::uint16_t>(record.Get(Field::DefaultSource)));
    if (known_resolution) {
        record.SetU16(dm::kPrintQuality, static_cast<std::uint16_t>(UduGetDevResoListHorz(record, resolution)));
        record.SetU16(dm::kYResolution, static_cast<std::uint16_t>(UduGetDevResoListVert(record, resolution)));
    }
    record.SetU16(dm::kColor, 1);
    record.SetU16(dm::kDuplex, 1);
    record.SetU16(dm::kTTOption, 1);
    record.SetU32(dm::kMediaType, static_cast<std::uint32_t>(g_MediaTypeResDefault));

    std::uint32_t fields = kBaseFields;
    // NupSelect 0 picks code 1, which writes one page per sheet with no field bit. The default 1
    // picks code 2, which leaves N-up to the system and sets the bit.
    if (OptionCode(g_PPMList_Nup, record.Get(Field::NupSelect)) == 1) {
        record.SetU32(dm::kNup, kNupOnePage);
    } else {
        record.SetU32(dm::kNup, kNupSystem);
        fields |= dm::kFieldNup;
    }
    // In the same way, CollateSelect 1 picks code 2, so the record's Collate is published with its
    // bit. 0 picks code 1 and publishes 0.
    if (OptionCode(g_PPMList_Collate, record.Get(Field::CollateSelect)) == 1) {
        record.SetU16(dm::kCollate, 0);
    } else {
        record.SetU16(dm::kCollate, static_cast<std::uint16_t>(record.Get(Field::Collate)));
        fields |= dm::kFieldCollate;
    }
    record.SetU32(dm::kFields, fields);
    if (row >= 0) record.SetText(dm::kFormName, g_PaperList[row].name);
}

}  // namespace k7::drv
