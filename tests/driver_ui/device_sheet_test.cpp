// Device properties: the device sheet stores the extended settings on OK and tells listening
// programs, whatever the user's permission; Cancel stores nothing.
#include "tests/driver_ui/sheet_fixture.h"

#include "platform/devmode_broadcast.h"

#include "driver/ddi/engine/engine.h"
#include "platform/message_box.h"

#include <unistd.h>

#include <chrono>

namespace k7::test {
namespace {

using namespace std::chrono_literals;

class DeviceSheetTest : public SheetTest {
protected:
    // Each test points XDG_RUNTIME_DIR at its own temporary folder, overwriting any earlier value;
    // the destructor removes the variable so no later test inherits a folder that is gone.
    DeviceSheetTest() { setenv("XDG_RUNTIME_DIR", temp_.Path().c_str(), 1); }
    ~DeviceSheetTest() override { unsetenv("XDG_RUNTIME_DIR"); }
};

TEST_F(DeviceSheetTest, OkStoresTheExtendedPartAndBroadcasts) {
    // The listener is created before the sheet runs, and the assertion stops the test if it could
    // not start listening.
    platform::DevModeChangeListener listener;
    ASSERT_TRUE(listener.Listening());
    // close_with makes the headless host end the sheet with OK; while_shown runs while the sheet
    // is up, which is where the context can be read and its working record changed.
    host_.close_with = sheet::kResultOk;
    host_.while_shown = [&](sheet::HeadlessSheetHost&) {
        ui::SheetContext& context = Context();
        EXPECT_EQ(context.kind, ui::SheetKind::kDevice);
        EXPECT_TRUE(context.permission);
        EXPECT_EQ(context.printer_name, u"K-7Duo");
        // CopySelect is set to 0 so the stored bytes below can be checked for exactly that value.
        context.working.Set(drv::Field::CopySelect, 0);
    };
    EXPECT_EQ(PrinterProperties(nullptr, &printer_), 1);
    auto stored = printer_.GetData(drv::kPrivateDevModeValue);
    ASSERT_TRUE(stored);
    // Only the extended part of the device mode is stored, so the stored value is exactly
    // kExtendedSize bytes long.
    ASSERT_EQ(stored->bytes.size(), drv::kExtendedSize);
    // A field's enum value is its offset in the whole device mode; subtracting kExtendedOffset
    // turns it into an offset in the stored extended part, where the four little-endian bytes of 0
    // sit.
    EXPECT_EQ(stored->bytes.substr(static_cast<std::size_t>(drv::Field::CopySelect) - drv::kExtendedOffset, 4),
              Hex("00 00 00 00"));
    // The broadcast carries the printer's name; Receive waits up to two seconds for it.
    EXPECT_EQ(listener.Receive(2s), u"K-7Duo");
    // Permission is stored as a DWORD holding the little-endian bytes of 1, as the context
    // reported above.
    auto permission = printer_.GetData(u"Permission");
    ASSERT_TRUE(permission);
    EXPECT_EQ(permission->type, platform::kValueDword);
    EXPECT_EQ(permission->bytes, Hex("01 00 00 00"));
    EXPECT_EQ(host_.Info().title_id, 64717u);
    EXPECT_EQ(host_.Info().icon_id, 64062u);
}

TEST_F(DeviceSheetTest, CancelStoresNothing) {
    // close_with is not set, so the host closes the sheet with Cancel.
    platform::DevModeChangeListener listener;
    EXPECT_EQ(PrinterProperties(nullptr, &printer_), 1);  // Cancel reports 2, a non-zero result
    EXPECT_FALSE(printer_.GetData(drv::kPrivateDevModeValue));
    // A short wait is enough to show that Cancel sent no broadcast.
    EXPECT_EQ(listener.Receive(50ms), std::nullopt);
    using Calls = std::vector<std::pair<std::int32_t, std::int32_t>>;
    // Cancel yields reasons 0, 1 and 2, each answered with 1, and no reason 3, which the document
    // sheet's OK adds between 1 and 2.
    EXPECT_EQ(host_.Calls(), (Calls{{0, 1}, {1, 1}, {2, 1}}));
}

TEST_F(DeviceSheetTest, WithoutWriteAccessTheSheetHasNoPermission) {
    // A plain file where the store expects a folder leaves the store unwritable, which the sheet
    // shows as no permission.
    WriteFile(temp_ / "not-a-folder", "");
    platform::Printer read_only(platform::PrinterStore(temp_ / "not-a-folder"), u"K-7Duo");
    bool permission = true;
    host_.while_shown = [&](sheet::HeadlessSheetHost&) { permission = Context().permission; };
    EXPECT_EQ(PrinterProperties(nullptr, &read_only), 1);
    EXPECT_FALSE(permission);
}

// OK on settings that cannot be stored says so and why, and the sheet reports failure:
// without permission on the store (as another user, when the test runs as root) and with a
// store that cannot be written at all.
TEST_F(DeviceSheetTest, OkOnSettingsThatCannotBeStoredSaysWhyAndFails) {
    std::vector<std::u16string> messages;
    // The presenter collects each message text instead of showing a box.
    platform::InstallMessagePresenter([&](const platform::MessageBoxRequest& r) { messages.push_back(r.text); });
    host_.close_with = sheet::kResultOk;

    WriteFile(temp_ / "not-a-folder", "");
    platform::Printer unwritable(platform::PrinterStore(temp_ / "not-a-folder"), u"K-7Duo");
    EXPECT_EQ(PrinterProperties(nullptr, &unwritable), 0);
    EXPECT_EQ(ddi::GetLastError(), ddi::kErrorWriteFault);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], u"The printer's settings could not be stored: the printer's data could not be written.");

    // Switching to another user needs root, so this case runs only when the effective user is
    // root.
    if (geteuid() == 0) {
        messages.clear();
        ASSERT_EQ(seteuid(65534), 0);  // nobody, who may not write the store
        // The result and the last error are taken while still unprivileged, and root is restored
        // before any check that could end the test, so a failure does not leave later tests
        // running as that user.
        const int result = PrinterProperties(nullptr, &printer_);
        const std::uint32_t error = ddi::GetLastError();
        ASSERT_EQ(seteuid(0), 0);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(error, ddi::kErrorAccessDenied);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], u"The printer's settings could not be stored: you have no permission to change them "
                               u"(only root and the lpadmin group can).");
        EXPECT_FALSE(printer_.GetData(drv::kPrivateDevModeValue));
    }
    // Removes the presenter, whose lambda refers to this test's local messages.
    platform::InstallMessagePresenter({});
}

TEST_F(DeviceSheetTest, NoHostNoSheet) {
    sheet::InstallSheetHost(nullptr);
    // Without an installed host there is nothing to show the sheet with, and PrinterProperties
    // returns 0.
    EXPECT_EQ(PrinterProperties(nullptr, &printer_), 0);
}

TEST_F(DeviceSheetTest, MalformedInformationIsRefused) {
    ui::DevicePropertyHeader header;
    // A header with no SheetInfo, a SheetInfo with no header, and one whose size is 3 are each
    // refused with -1.
    EXPECT_EQ(DrvDevicePropertySheets(nullptr, reinterpret_cast<std::intptr_t>(&header)), -1);
    sheet::SheetInfo info;
    EXPECT_EQ(DrvDevicePropertySheets(&info, 0), -1);
    info.init_param = reinterpret_cast<std::intptr_t>(&header);
    info.size = 3;
    EXPECT_EQ(DrvDevicePropertySheets(&info, 0), -1);
}

// Settings a device sheet stores reach the next document's settings.
TEST_F(DeviceSheetTest, StoredSettingsReachLaterCalls) {
    // PaperSize is stored first; the sheet then changes ReadyPaper2, and the capability query,
    // made after the sheet returned, can see that change only through what OK stored.
    StoreWith({{drv::Field::PaperSize, 271}});
    host_.close_with = sheet::kResultOk;
    host_.while_shown = [&](sheet::HeadlessSheetHost&) { Context().working.Set(drv::Field::ReadyPaper2, 14); };
    ASSERT_EQ(PrinterProperties(nullptr, &printer_), 1);
    EXPECT_EQ(DrvDeviceCapabilities(&printer_, u"K-7Duo", 29, nullptr, 0, nullptr, 0), 2);
}

}  // namespace
}  // namespace k7::test
