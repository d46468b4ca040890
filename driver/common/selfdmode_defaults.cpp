// The default settings record.
#include "driver/common/selfdmode.h"

#include "driver/common/media_table.h"

namespace k7::drv {
namespace {

// Builds the default record. UdcResetSelfDMode zeroes all 500 bytes, writes each field and value
// pair of kDefaults, and encodes the default colour adjustment and halftone description into their
// byte blocks. It then rebuilds the public part. Fields absent from kDefaults, Signature among
// them, stay 0, and the function always returns 1.
struct Default {
    Field field;
    std::int32_t value;
};

constexpr Default kDefaults[] = {
    {Field::PaperSize, g_PaperResDefault},
    {Field::MediaType, g_MediaTypeResDefault},
    {Field::DefaultSource, g_BinResDefault},
    {Field::Orientation, kLandscape},
    {Field::Copies, 1},
    {Field::PaperLength, 300},
    {Field::MarginSide, 1},
    {Field::DitherOption, 1},
    {Field::HalftoneSelect, 1},
    {Field::NupSelect, 1},
    {Field::CollateSelect, 1},
    {Field::CopySelect, 1},
};

}  // namespace

const ddi::HalftoneInfo g_DevHTInfoDefault = {
    2,
    7,
    0,
    {6810, 3050, 0, 2260, 6550, 0, 1810, 500, 0, 2000, 2450, 65534, 5210, 2100, 0,
     4750, 5100, 0, 3324, 3474, 10000, 10000, 10000, 10000, 1422, 952, 787, 495, 324, 248}};

const ddi::ColourAdjustment g_HTColorAdjDefault = {};

int UdcResetSelfDMode(SelfDMode& record, platform::Printer* printer, std::u16string_view device_name) {
    record.bytes.fill(0);
    for (const Default& d : kDefaults) record.Set(d.field, d.value);
    ddi::EncodeColourAdjustment(g_HTColorAdjDefault, record.ColourAdjustmentBytes());
    ddi::EncodeHalftoneInfo(g_DevHTInfoDefault, record.HalftoneInfoBytes());
    UdcUpdateCmnDModeArea(record, printer, device_name);
    return 1;
}

}  // namespace k7::drv
