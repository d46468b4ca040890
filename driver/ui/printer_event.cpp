// DrvPrinterEvent and DrvUpgradePrinter: setting a new printer up (its extended settings, the
// papers in its trays, the user-mode marker), and the printer's configuration-change reports.
#include "driver/ui/printer_event.h"

#include "driver/common/device_features.h"
#include "driver/common/printer_data.h"
#include "driver/ddi/engine/engine.h"
#include "driver/ui/entry_points.h"
#include "driver/ui/ui_text.h"
#include "platform/bidi.h"
#include "platform/printer_open.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <string>

namespace k7::ui {

const UserModeDriver g_UMDriverList[] = {
    {u"ZV-KIT Driver CM with UserMode", u"ZVKITUM"},
    {u"", u""},
};

int RtcWriteRegUserModeName(platform::Printer* printer, std::u16string_view printer_name, std::u16string_view marker) {
    std::string bytes;
    for (char16_t c : marker) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return drv::RtcWriteRegData(printer, printer_name, kUserModeDriverValue, platform::kValueString,
                                {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

namespace {

// Which paper each tray reports: the tray's schema, the record field it sets, the tray number.
struct TrayReport {
    std::u16string_view schema;
    drv::Field ready_paper;
    int tray;
};
// ReadyPaper1 holds the paper of tray 2, ReadyPaper2 that of tray 1.
constexpr TrayReport kTrays[] = {
    {kTray2Schema, drv::Field::ReadyPaper1, 1},
    {kTray1Schema, drv::Field::ReadyPaper2, 0},
};

// Asks the printer which paper each tray holds and keeps the mapped paper in the record.
void AskTrays(drv::SelfDMode& record, std::u16string_view printer_name) {
    auto channel = platform::OpenBidiChannel(printer_name);
    if (!channel) return;
    for (const std::u16string& schema : channel->EnumSchema()) {
        for (const TrayReport& tray : kTrays) {
            if (schema != tray.schema) continue;
            auto value = channel->Get(schema);
            if (value && value->type == platform::BidiType::kInteger)
                record.Set(tray.ready_paper, drv::UduMapTrayPaper(printer_name, value->integer, tray.tray, 1));
        }
    }
}

// The new printer's extended settings are the defaults with the papers its trays report;
// false when they cannot be stored (the last error says why).
bool StoreInitialSettings(platform::Printer& printer, std::u16string_view printer_name) {
    std::unique_ptr<drv::SelfDMode> record(new (std::nothrow) drv::SelfDMode);
    if (!record) {
        ddi::SetLastError(ddi::kErrorNotEnoughMemory);
        return false;
    }
    drv::UdcResetSelfDMode(*record, &printer, printer_name);
    record->Set(drv::Field::Signature, static_cast<std::int32_t>(drv::kSignature));
    if (drv::RtcGetOSVersion() >= 104) AskTrays(*record, printer_name);
    return drv::RtcWriteRegSelfDMode(*record, &printer, printer_name) != 0;
}

void MarkUserModeDriver(platform::Printer& printer, std::u16string_view printer_name) {
    std::array<std::uint8_t, 2 * 260> name{};
    if (!drv::RtcGetPrinterInfo(&printer, printer_name, name, drv::kInfoDriverName)) return;
    const std::u16string driver = drv::NameFromBuffer(name);
    for (const UserModeDriver* entry = g_UMDriverList; !entry->driver_name.empty(); ++entry) {
        if (entry->driver_name == driver) RtcWriteRegUserModeName(&printer, printer_name, entry->marker);
    }
}

// False when the printer's settings could not be stored.
bool Initialise(std::u16string_view printer_name) {
    auto printer = platform::OpenPrinter(printer_name);
    if (!printer) return true;
    if (!StoreInitialSettings(*printer, printer_name)) return false;
    MarkUserModeDriver(*printer, printer_name);
    return true;
}

// The printer's report is read, and each tray's paper mapped; nothing is kept.
void ConfigurationChanged(std::u16string_view printer_name, const platform::BidiNotification* notification) {
    if (!notification) return;
    for (const platform::BidiValue& value : notification->values) {
        if (value.type != platform::BidiType::kInteger) continue;
        if (SameIgnoringCase(value.schema, kTray1Schema)) drv::UduMapTrayPaper(printer_name, value.integer, 0, 0);
        else if (SameIgnoringCase(value.schema, kTray2Schema)) drv::UduMapTrayPaper(printer_name, value.integer, 1, 0);
    }
}

}  // namespace
}  // namespace k7::ui

using namespace k7;
using namespace k7::ui;

K7_UI_EXPORT int DrvPrinterEvent(const char16_t* printer_name, std::int32_t event, std::uint32_t, std::intptr_t param) {
    if (event < kFirstEvent || event > kLastEvent) {
        ddi::SetLastError(ddi::kErrorInvalidParameter);
        return 0;
    }
    std::u16string_view name = printer_name ? std::u16string_view(printer_name) : std::u16string_view();
    if (event == kEventInitialise) return Initialise(name) ? 1 : 0;
    if (event == kEventConfigurationChange)
        ConfigurationChanged(name, reinterpret_cast<const platform::BidiNotification*>(param));
    return 1;
}

K7_UI_EXPORT int DrvUpgradePrinter(std::uint32_t level, const void* info) {
    if (level == 1 && info) return 1;
    ddi::SetLastError(ddi::kErrorInvalidParameter);
    return 0;
}
