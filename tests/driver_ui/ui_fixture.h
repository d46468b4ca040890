// Helpers of the interface driver tests: a printer in a temporary store that opening by name
// finds as well, the operating system version to run as, the printer's stored settings and
// print processor capabilities, and device modes as applications change them.
#pragma once

#include "driver/common/printer_data.h"
#include "driver/common/selfdmode.h"
#include "driver/ddi/devmode.h"
#include "driver/ddi/engine/engine.h"
#include "driver/ui/entry_points.h"
#include "platform/printer.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <span>
#include <string>

namespace k7::test {

namespace dm = ddi::devmode;

// A device mode as an application holds it: 344 bytes, changed field by field.
struct DevMode {
    drv::SelfDMode record;
    std::span<const std::uint8_t> Span() const { return std::span(record.bytes).first(drv::kDevModeSize); }
    const std::uint8_t* Data() const { return record.bytes.data(); }
    std::uint8_t* Data() { return record.bytes.data(); }
    DevMode& Public16(std::size_t offset, std::int16_t value, std::uint32_t bits) {
        record.SetU16(offset, static_cast<std::uint16_t>(value));
        record.SetU32(dm::kFields, record.U32(dm::kFields) | bits);
        return *this;
    }
    DevMode& Private(drv::Field field, std::int32_t value) {
        record.Set(field, value);
        return *this;
    }
    DevMode& Length(std::int16_t tenths) { return Public16(dm::kPaperLength, tenths, dm::kFieldPaperSize); }
    DevMode& Copies(std::int16_t n) { return Public16(dm::kCopies, n, dm::kFieldCopies); }
    DevMode& Collate(std::int16_t on) { return Public16(dm::kCollate, on, dm::kFieldCollate); }
};

class UiTest : public ::testing::Test {
protected:
    UiTest() : store_(temp_ / "printers"), printer_(store_, u"K-7Duo") {
        setenv("K7_PRINTER_DATA", (temp_ / "printers").c_str(), 1);
        unsetenv("K7_OS_VERSION");
    }
    ~UiTest() override {
        unsetenv("K7_PRINTER_DATA");
        unsetenv("K7_OS_VERSION");
    }

    // "5.0", "5.1", "6.1"...: what the version query reports from now on.
    static void RunAs(const char* version) { setenv("K7_OS_VERSION", version, 1); }

    // The driver's default device mode for the printer, as applications get it.
    DevMode Default() {
        DevMode mode;
        std::int32_t size = static_cast<std::int32_t>(drv::kDevModeSize);
        EXPECT_EQ(DrvConvertDevMode(u"K-7Duo", nullptr, 0, mode.Data(), &size, kConvertDriverDefault), 1);
        return mode;
    }

    // Stores settings as the printer keeps them: the device mode and "Private DevMode".
    void StoreSettings(drv::SelfDMode record) {
        record.Set(drv::Field::Signature, static_cast<std::int32_t>(drv::kSignature));
        ASSERT_TRUE(store_.WriteDefaultDevMode(
            u"K-7Duo", {reinterpret_cast<const char*>(record.bytes.data()), drv::kDevModeSize}));
        ASSERT_EQ(drv::RtcWriteRegSelfDMode(record, &printer_, u"K-7Duo"), 1);
    }

    // Defaults with some extended or private fields changed, stored.
    void StoreWith(std::initializer_list<std::pair<drv::Field, std::int32_t>> fields) {
        drv::SelfDMode record;
        drv::UdcResetSelfDMode(record, &printer_, u"K-7Duo");
        for (auto [field, value] : fields) record.Set(field, value);
        drv::UdcUpdateCmnDModeArea(record, &printer_, u"K-7Duo");
        StoreSettings(record);
    }

    drv::SelfDMode Stored() {
        drv::SelfDMode record;
        drv::RtcReadRegSelfDMode(record, &printer_, u"K-7Duo");
        return record;
    }

    // The print processor's capability value: N-up option bits, page order flags, copy limit.
    void StorePrintProcCaps(std::uint32_t nup_bits, std::uint32_t order, std::uint32_t copies) {
        std::string value(16, '\0');
        auto* p = reinterpret_cast<std::uint8_t*>(value.data());
        ddi::StoreU32(p, 1);
        ddi::StoreU32(p + 4, nup_bits);
        ddi::StoreU32(p + 8, order);
        ddi::StoreU32(p + 12, copies);
        ASSERT_TRUE(printer_.SetData(drv::kPrintProcCapsValue, platform::kValueBinary, value));
    }

    TempDir temp_;
    platform::PrinterStore store_;
    platform::Printer printer_;
};

}  // namespace k7::test
