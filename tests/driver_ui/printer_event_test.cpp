// Printer events: setting a new printer up (extended settings, the trays it reports, the
// user-mode marker), configuration changes, refused events; upgrades and the entry points
// that accept everything or support nothing.
#include "tests/driver_ui/ui_fixture.h"

#include "driver/ui/printer_event.h"
#include "platform/bidi.h"

#include <map>

namespace k7::test {
namespace {

// A printer whose port answers schema requests from a table, counting the requests.
class TableChannel : public platform::BidiChannel {
public:
    // The counter is held by pointer, so the fixture that owns it must outlive the channel; every
    // schema request, whether it succeeds or not, adds one.
    explicit TableChannel(std::map<std::u16string, platform::BidiValue> values, int* requests)
        : values_(std::move(values)), requests_(requests) {}
    // The names come back in the std::map's sorted key order, and this call counts as one request.
    std::vector<std::u16string> EnumSchema() override {
        ++*requests_;
        std::vector<std::u16string> names;
        for (const auto& [name, value] : values_) names.push_back(name);
        return names;
    }
    // The request is counted before the lookup, so a schema that is not in the table still adds
    // one and then yields std::nullopt.
    std::optional<platform::BidiValue> Get(std::u16string_view schema) override {
        ++*requests_;
        auto it = values_.find(std::u16string(schema));
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }

private:
    std::map<std::u16string, platform::BidiValue> values_;
    int* requests_;
};

// For the life of each test, the fixture gives a table-backed channel only to the printer named
// K-7Duo and counts that channel's requests in requests_.
class PrinterEventTest : public UiTest {
protected:
    PrinterEventTest() {
        // The provider captures this, so it has to be removed in the destructor before requests_
        // goes away; any name other than K-7Duo gets no channel.
        platform::InstallBidiProvider([this](std::u16string_view name) -> std::unique_ptr<platform::BidiChannel> {
            if (name != u"K-7Duo") return nullptr;
            std::map<std::u16string, platform::BidiValue> values;
            // The table holds three entries: the two tray schemas answering integers and the
            // printer name answering text.
            values[std::u16string(ui::kTray1Schema)] = {std::u16string(ui::kTray1Schema), platform::BidiType::kInteger, 7, {}};
            values[std::u16string(ui::kTray2Schema)] = {std::u16string(ui::kTray2Schema), platform::BidiType::kInteger, 9, {}};
            values[u"\\Printer.Name"] = {u"\\Printer.Name", platform::BidiType::kText, 0, u"K-7Duo"};
            return std::make_unique<TableChannel>(std::move(values), &requests_);
        });
    }
    // Installing an empty provider keeps later code from calling a lambda whose captured fixture
    // has been destroyed.
    ~PrinterEventTest() override { platform::InstallBidiProvider({}); }

    // The record is reset to the printer's defaults, and its extended part is copied byte for byte
    // into a string, so it can be compared with the binary value the event stores.
    std::string DefaultExtendedPart() {
        drv::SelfDMode record;
        drv::UdcResetSelfDMode(record, &printer_, u"K-7Duo");
        return std::string(record.Extended().begin(), record.Extended().end());
    }

    int requests_ = 0;
};

// Event 3 (initialising) and event 8 (configuration change) are left out here; later tests cover
// each of them.
TEST_F(PrinterEventTest, EventsOutsideOneToEightAreRefused) {
    for (std::int32_t event : {0, 9, -1}) {
        // Clearing the last error first shows that the refusal itself sets the error.
        ddi::SetLastError(0);
        EXPECT_EQ(DrvPrinterEvent(u"K-7Duo", event, 0, 0), 0) << event;
        EXPECT_EQ(ddi::GetLastError(), ddi::kErrorInvalidParameter) << event;
    }
    for (std::int32_t event : {1, 2, 4, 5, 6, 7}) EXPECT_EQ(DrvPrinterEvent(u"K-7Duo", event, 0, 0), 1) << event;
    // The store directory is never created, so none of these accepted events wrote printer data.
    EXPECT_FALSE(std::filesystem::exists(temp_ / "printers"));
}

// The printer's trays are asked for from the 5.1 system on; this printer's reports all map
// to the first paper, which the defaults hold already.
TEST_F(PrinterEventTest, InitialisingStoresTheDefaultExtendedPart) {
    // Each pair holds a system version and whether the trays are queried on it; 5.0 is the only
    // one that expects no requests.
    for (auto [version, asked] : {std::pair{"5.0", false}, std::pair{"5.1", true}, std::pair{"6.1", true}}) {
        RunAs(version);
        requests_ = 0;
        // Clearing the store for each version means the value checked can only come from this
        // run's event.
        std::filesystem::remove_all(temp_ / "printers");
        EXPECT_EQ(DrvPrinterEvent(u"K-7Duo", 3, 0, 0), 1);
        auto stored = printer_.GetData(drv::kPrivateDevModeValue);
        ASSERT_TRUE(stored) << version;
        EXPECT_EQ(stored->type, platform::kValueBinary);
        EXPECT_TRUE(BytesEqual(DefaultExtendedPart(), stored->bytes)) << version;
        EXPECT_EQ(requests_, asked ? 3 : 0) << version;  // EnumSchema, then Get for each tray
        // No driver name is written for the printer in this test, so no user-mode marker is
        // expected.
        EXPECT_FALSE(printer_.GetData(ui::kUserModeDriverValue));
    }
}

// The marker is written only for the exact driver name: a trailing space or an all-lowercase copy
// gets none, so the comparison is exact and case-sensitive.
TEST_F(PrinterEventTest, UserModeMarkerOnlyForTheTablesDriver) {
    for (auto [driver, marked] : {std::pair{u"ZV-KIT Driver CM with UserMode", true},
                                  std::pair{u"ZV-KIT Driver CM with UserMode ", false},
                                  std::pair{u"zv-kit driver cm with usermode", false}}) {
        // The store is cleared first, so only this driver name's properties are there for the
        // event to read.
        std::filesystem::remove_all(temp_ / "printers");
        platform::PrinterProperties properties;
        properties.driver_name = driver;
        ASSERT_TRUE(store_.WriteProperties(u"K-7Duo", properties));
        EXPECT_EQ(DrvPrinterEvent(u"K-7Duo", 3, 0, 0), 1);
        auto marker = printer_.GetData(ui::kUserModeDriverValue);
        EXPECT_EQ(marker.has_value(), marked);
        if (marker) {
            EXPECT_EQ(marker->type, platform::kValueString);
            EXPECT_EQ(marker->bytes, Hex("5A 00 56 00 4B 00 49 00 54 00 55 00 4D 00"));  // "ZVKITUM", no 0
        }
    }
}

// A null or empty name cannot be opened, yet initialising still returns 1 and writes nothing.
TEST_F(PrinterEventTest, InitialisingAPrinterThatCannotBeOpenedSucceeds) {
    EXPECT_EQ(DrvPrinterEvent(u"", 3, 0, 0), 1);
    EXPECT_EQ(DrvPrinterEvent(nullptr, 3, 0, 0), 1);
    EXPECT_FALSE(std::filesystem::exists(temp_ / "printers"));
}

// A configuration change is read but nothing is kept.
TEST_F(PrinterEventTest, ConfigurationChangesStoreNothing) {
    // The first value names the tray in lowercase, and the second gives the second tray's schema a
    // text value instead of an integer; event 8 receives the notification's address as its last
    // argument.
    platform::BidiNotification notification;
    notification.values = {
        {u"\\printer.configuration.paper:tray1", platform::BidiType::kInteger, 3, {}},
        {std::u16string(ui::kTray2Schema), platform::BidiType::kText, 0, u"Label"},
    };
    EXPECT_EQ(DrvPrinterEvent(u"K-7Duo", 8, 0, reinterpret_cast<std::intptr_t>(&notification)), 1);
    // A zero notification pointer is accepted as well.
    EXPECT_EQ(DrvPrinterEvent(u"K-7Duo", 8, 0, 0), 1);
    EXPECT_FALSE(std::filesystem::exists(temp_ / "printers"));
}

// Only level 1 with an info block upgrades; level 1 without one and level 2 with one are both
// refused with invalid parameter.
TEST_F(PrinterEventTest, UpgradeAndQueries) {
    ui::UpgradeInfo1 info;
    EXPECT_EQ(DrvUpgradePrinter(1, &info), 1);
    for (auto [level, given] : {std::pair{1u, false}, std::pair{2u, true}}) {
        ddi::SetLastError(0);
        EXPECT_EQ(DrvUpgradePrinter(level, given ? &info : nullptr), 0);
        EXPECT_EQ(ddi::GetLastError(), ddi::kErrorInvalidParameter);
    }
    // Starting from 77 shows that DevQueryPrint actually writes 0 to the resource.
    std::uint32_t resource = 77;
    EXPECT_EQ(DevQueryPrint(&printer_, nullptr, 0, &resource), 1);
    EXPECT_EQ(resource, 0u);
    // A null resource pointer is accepted and still answers 1.
    EXPECT_EQ(DevQueryPrint(&printer_, nullptr, 0, nullptr), 1);
    ui::QueryPrintInfo query;
    EXPECT_EQ(DevQueryPrintEx(&query), 1);
    // Each document event tried, including the unknown 100, answers 0.
    for (std::int32_t event : {1, 2, 5, 100}) EXPECT_EQ(DrvDocumentEvent(&printer_, nullptr, event, 0, nullptr, 0, nullptr), 0);
    ddi::SetLastError(0);
    // The colour profile query answers 0 and sets not supported as the last error.
    EXPECT_EQ(DrvQueryColorProfile(&printer_, nullptr, 0, 0, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(ddi::GetLastError(), ddi::kErrorNotSupported);
}

}  // namespace
}  // namespace k7::test
