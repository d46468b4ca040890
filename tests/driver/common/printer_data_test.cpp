// Settings kept with the printer, printer information by type, and the print processor's
// capabilities.
#include "driver/common/printer_data.h"
#include "tests/driver/driver_fixture.h"

namespace k7::test {
namespace {

using drv::Field;

// Members are built in declaration order, so temp_ exists before store_ takes its path, and store_
// exists before printer_ is built from it.
class PrinterDataTest : public ::testing::Test {
protected:
    PrinterDataTest() : store_(temp_ / "printers"), printer_(store_, u"K-7Duo") {}

    // Reset leaves Signature at 0, so it is set here; a device mode with Signature 0 is not taken
    // as this driver's.
    drv::SelfDMode Default() {
        drv::SelfDMode record;
        drv::UdcResetSelfDMode(record, nullptr, u"K-7Duo");
        record.Set(Field::Signature, static_cast<std::int32_t>(drv::kSignature));
        return record;
    }
    // Splits the record the way the driver keeps it: the first kDevModeSize bytes become the
    // printer's default device mode, and the bytes from kExtendedOffset to the end become the
    // Private DevMode value.
    void Store(const drv::SelfDMode& record) {
        ASSERT_TRUE(store_.WriteDefaultDevMode(u"K-7Duo", std::string(record.bytes.begin(),
                                                                      record.bytes.begin() + drv::kDevModeSize)));
        ASSERT_TRUE(printer_.SetData(drv::kPrivateDevModeValue, platform::kValueBinary,
                                     std::string(record.bytes.begin() + drv::kExtendedOffset,
                                                 record.bytes.end())));
    }
    drv::SelfDMode Read() {
        drv::SelfDMode record;
        EXPECT_EQ(drv::RtcReadRegSelfDMode(record, &printer_, u"K-7Duo"), 1);
        return record;
    }
    // The buffer is prefilled with 0xCC so bytes the call leaves alone stay visible; 520 bytes
    // hold 260 UTF-16 characters, and a false result becomes the text (failed) so it compares like
    // a name.
    std::u16string Info(int type, std::size_t size = 520) {
        std::vector<std::uint8_t> buffer(size, 0xCC);
        if (!drv::RtcGetPrinterInfo(&printer_, u"K-7Duo", buffer, type)) return u"(failed)";
        return drv::NameFromBuffer(buffer);
    }

    TempDir temp_;
    platform::PrinterStore store_;
    platform::Printer printer_;
};

TEST_F(PrinterDataTest, StoredSettingsAreReadBack) {
    drv::SelfDMode record = Default();
    record.Set(Field::Copies, 4);
    record.Set(Field::ReadyPaper1, 12);
    drv::UdcUpdateCmnDModeArea(record, nullptr, u"K-7Duo");
    Store(record);
    drv::SelfDMode read = Read();
    EXPECT_EQ(read.Get(Field::Copies), 4);
    EXPECT_EQ(read.Get(Field::ReadyPaper1), 12);
}

TEST_F(PrinterDataTest, ForeignOrShortStoredSettingsGiveDefaults) {
    // The defaults are what reading gives with no printer at all; every refused case below must
    // equal them byte for byte.
    const drv::SelfDMode defaults = [&] {
        drv::SelfDMode r;
        drv::RtcReadRegSelfDMode(r, nullptr, u"K-7Duo");
        return r;
    }();
    drv::SelfDMode changed = Default();
    changed.Set(Field::Copies, 4);

    // A device mode claiming 112 bytes of driver extra is refused even though its extended value
    // is intact.
    drv::SelfDMode extra112 = changed;
    extra112.SetU16(ddi::devmode::kDriverExtra, 112);
    Store(extra112);
    EXPECT_EQ(Read().bytes, defaults.bytes);

    // "Private DevMode" of any size but its own, cut short or padded out, is not taken.
    const std::string extended(changed.bytes.begin() + drv::kExtendedOffset, changed.bytes.end());
    for (std::size_t size : {std::size_t{0}, std::size_t{155}, std::size_t{157}, std::size_t{4096}}) {
        // Each round first stores a valid pair, so only the extended value's size is wrong; 155
        // and 157 sit one byte either side of the 156 bytes the driver writes.
        Store(changed);
        std::string value = extended;
        value.resize(size, '\x5A');
        ASSERT_TRUE(printer_.SetData(drv::kPrivateDevModeValue, platform::kValueBinary, value));
        EXPECT_EQ(Read().bytes, defaults.bytes) << size << " bytes";
    }

    drv::SelfDMode other = changed;
    other.SetText(ddi::devmode::kDeviceName, u"Another printer");
    Store(other);
    // A device name of another printer drops the stored settings, so copies fall back to 1.
    EXPECT_EQ(Read().Get(Field::Copies), 1);

    // A stored device mode cut short keeps nothing of it.
    Store(changed);
    // Only the first 300 bytes of the device mode replace the full one that Store wrote.
    ASSERT_TRUE(store_.WriteDefaultDevMode(u"K-7Duo", std::string(changed.bytes.begin(), changed.bytes.begin() + 300)));
    EXPECT_EQ(Read().bytes, defaults.bytes);
    // Even the defaults carry the driver's signature, which reset alone leaves at 0, so reading
    // adds it.
    EXPECT_EQ(Read().Get(Field::Signature), static_cast<std::int32_t>(drv::kSignature));
}

TEST_F(PrinterDataTest, WritingStoresOnlyTheExtendedPart) {
    drv::SelfDMode record = Default();
    record.Set(Field::CopySelect, 0);
    // The call writes only the 156-byte extended part and leaves the default device mode
    // unwritten; without a printer it reports 0.
    EXPECT_EQ(drv::RtcWriteRegSelfDMode(record, &printer_, u"K-7Duo"), 1);
    auto value = printer_.GetData(drv::kPrivateDevModeValue);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->bytes.size(), 156u);
    EXPECT_FALSE(store_.ReadDefaultDevMode(u"K-7Duo"));
    EXPECT_EQ(drv::RtcWriteRegSelfDMode(record, nullptr, u"K-7Duo"), 0);
}

TEST_F(PrinterDataTest, ReadingValuesReportsTheNeededSize) {
    ASSERT_TRUE(printer_.SetData(u"Value", platform::kValueBinary, "abcdef"));
    std::array<std::uint8_t, 4> small{};
    std::uint32_t needed = 0;
    // Four bytes cannot hold the six-byte value, so the call reports 0 but sets needed to 6, the
    // size a retry would need.
    EXPECT_EQ(drv::RtcReadRegData(&printer_, u"K-7Duo", u"Value", small, &needed), 0);
    EXPECT_EQ(needed, 6u);
    std::array<std::uint8_t, 8> big{};
    EXPECT_EQ(drv::RtcReadRegData(&printer_, u"K-7Duo", u"Value", big, &needed), 1);
    EXPECT_EQ(big[5], 'f');
    // A missing value also reports 0 and resets needed to 0.
    EXPECT_EQ(drv::RtcReadRegData(&printer_, u"K-7Duo", u"Missing", big, &needed), 0);
    EXPECT_EQ(needed, 0u);
}

TEST_F(PrinterDataTest, PrinterInformationByType) {
    platform::PrinterProperties properties;
    properties.port_name = u"usb:";
    properties.driver_name = u"K-7Duo Driver";
    properties.print_processor = u"layout";
    properties.attributes = 0x1040;
    ASSERT_TRUE(store_.WriteProperties(u"K-7Duo", properties));
    // The variable chooses the driver directory; only EXPECT checks follow until unsetenv, so a
    // failed check still reaches it and later tests see no leftover setting.
    setenv("K7_DRIVER_DIR", "/opt/k7", 1);
    EXPECT_EQ(Info(drv::kInfoDriverName), u"K-7Duo Driver");
    EXPECT_EQ(Info(drv::kInfoDriverName2), u"K-7Duo Driver");
    EXPECT_EQ(Info(drv::kInfoPrintProcessor), u"layout");
    EXPECT_EQ(Info(drv::kInfoPortName), u"usb:");
    EXPECT_EQ(Info(drv::kInfoPrinterName), u"K-7Duo");
    EXPECT_EQ(Info(drv::kInfoDriverDirectory), u"/opt/k7");
    // Both versioned directory types give the base directory with /3 appended, and the help file
    // sits inside that directory.
    EXPECT_EQ(Info(drv::kInfoDriverDirectoryVersion), u"/opt/k7/3");
    EXPECT_EQ(Info(drv::kInfoDriverDirectoryVersion100), u"/opt/k7/3");
    EXPECT_EQ(Info(drv::kInfoHelpFile), u"/opt/k7/3/K-7.hlp");
    // The directory needs room for two more characters and the terminating zero.
    EXPECT_EQ(Info(drv::kInfoDriverDirectory, 2 * 9), u"(failed)");
    // /opt/k7 is 7 characters, so with 2 more and a terminator it needs 10 characters, 20 bytes;
    // 18 bytes fail.
    EXPECT_EQ(Info(drv::kInfoDriverDirectory, 2 * 10), u"/opt/k7");
    // A printer name is cut instead of failing: 8 bytes are four characters, giving K-7 and a
    // terminator.
    EXPECT_EQ(Info(drv::kInfoPrinterName, 8), u"K-7");
    EXPECT_EQ(Info(99), u"(failed)");
    unsetenv("K7_DRIVER_DIR");

    std::uint32_t word = 0;
    // Attribute 0 returns the whole stored word, 0x1040; naming a single attribute returns 1 or 0
    // for it instead.
    EXPECT_EQ(drv::RtcGetPrinterAttribute(&printer_, u"K-7Duo", 0, &word), 1);
    EXPECT_EQ(word, 0x1040u);
    EXPECT_EQ(drv::RtcGetPrinterAttribute(&printer_, u"K-7Duo", drv::kAttributeRawOnly, &word), 1);
    EXPECT_EQ(word, 1u);
    EXPECT_EQ(drv::RtcGetPrinterAttribute(&printer_, u"K-7Duo", drv::kAttributeDirect, &word), 1);
    EXPECT_EQ(word, 0u);
    std::array<std::uint8_t, 3> three{};
    // Three bytes are too small for this type, so the call reports 0.
    EXPECT_EQ(drv::RtcGetPrinterInfo(&printer_, u"K-7Duo", three, drv::kInfoAttributes5), 0);
}

TEST_F(PrinterDataTest, JobNamesAndDriverQueries) {
    printer_.AddJob({7, u"Report.pdf"});
    std::array<std::uint8_t, 12> buffer{};
    // Twelve bytes hold six UTF-16 characters, so Report.pdf is cut to five characters and a
    // terminator.
    EXPECT_EQ(drv::RtcGetJobInfo(&printer_, u"K-7Duo", 7, buffer, 0), 1);
    EXPECT_EQ(drv::NameFromBuffer(buffer), u"Repor");
    // With 1 as the last argument, or for job 8, which was never added, the call reports 0.
    EXPECT_EQ(drv::RtcGetJobInfo(&printer_, u"K-7Duo", 7, buffer, 1), 0);
    EXPECT_EQ(drv::RtcGetJobInfo(&printer_, u"K-7Duo", 8, buffer, 0), 0);
    EXPECT_EQ(drv::UdcQueryDriverInfo(1), -1);
    EXPECT_EQ(drv::UdcQueryDriverInfo(3), 1);
}

TEST_F(PrinterDataTest, PrintProcessorCapabilities) {
    drv::PrintProcCaps caps{};
    // With no capabilities value stored, reading and checking both report 0.
    EXPECT_EQ(drv::RtcGetPrintProcCaps(&printer_, u"K-7Duo", {}, drv::kPrintProcCapsValue, caps), 0);
    EXPECT_EQ(drv::RtcCheckPrintProcCaps(&printer_, u"K-7Duo", {}, drv::kPrintProcCapsValue), 0);

    ASSERT_TRUE(printer_.SetData(drv::kPrintProcCapsValue, platform::kValueBinary,
                                 Hex("01000000 0B000000 02000000 05000000")));
    // The stored value yields the N-up list 1, 2, 4 followed by a zero, with count 3, page order
    // 2, booklet 1 and at most 5 copies.
    EXPECT_EQ(drv::RtcGetPrintProcCaps(&printer_, u"K-7Duo", {}, drv::kPrintProcCapsValue, caps), 1);
    EXPECT_EQ(caps[0], 1);
    EXPECT_EQ(caps[1], 2);
    EXPECT_EQ(caps[2], 4);
    EXPECT_EQ(caps[3], 0);
    EXPECT_EQ(caps[drv::kCapsNupCount], 3);
    EXPECT_EQ(caps[drv::kCapsPageOrder], 2);
    EXPECT_EQ(caps[drv::kCapsBooklet], 1);
    EXPECT_EQ(caps[drv::kCapsMaxCopies], 5);
    EXPECT_EQ(drv::RtcCheckPrintProcCaps(&printer_, u"K-7Duo", {}, drv::kPrintProcCapsValue), 1);
    // An empty processor name and PDFTOPDF are accepted; another name fails and clears the
    // capabilities, as the N-up count returning to 0 shows.
    EXPECT_EQ(drv::RtcGetPrintProcCaps(&printer_, u"K-7Duo", u"PDFTOPDF", drv::kPrintProcCapsValue, caps), 1);
    EXPECT_EQ(drv::RtcGetPrintProcCaps(&printer_, u"K-7Duo", u"other", drv::kPrintProcCapsValue, caps), 0);
    EXPECT_EQ(caps[drv::kCapsNupCount], 0);

    platform::PrinterProperties on_file;
    on_file.port_name = u"file:";
    ASSERT_TRUE(store_.WriteProperties(u"K-7Duo", on_file));
    // A file: port makes the check fail although the stored capabilities are valid, and so does a
    // direct or raw-only printer in the loop below.
    EXPECT_EQ(drv::RtcCheckPrintProcCaps(&printer_, u"K-7Duo", {}, drv::kPrintProcCapsValue), 0);

    for (std::uint32_t attributes : {drv::kAttributeDirect, drv::kAttributeRawOnly}) {
        platform::PrinterProperties p;
        p.attributes = attributes;
        ASSERT_TRUE(store_.WriteProperties(u"K-7Duo", p));
        EXPECT_EQ(drv::RtcCheckPrintProcCaps(&printer_, u"K-7Duo", {}, drv::kPrintProcCapsValue), 0) << attributes;
    }
    ASSERT_TRUE(store_.WriteProperties(u"K-7Duo", {}));

    // Another level, or a value of another size, cannot be read.
    ASSERT_TRUE(printer_.SetData(drv::kPrintProcCapsValue, platform::kValueBinary,
                                 Hex("02000000 0B000000 02000000 05000000")));
    EXPECT_EQ(drv::RtcGetPrintProcCaps(&printer_, u"K-7Duo", {}, drv::kPrintProcCapsValue, caps), 0);
    ASSERT_TRUE(printer_.SetData(drv::kPrintProcCapsValue, platform::kValueBinary,
                                 Hex("01000000 0B000000 02000000 0500")));
    // Fourteen bytes instead of sixteen are refused, and the check fails with them.
    EXPECT_EQ(drv::RtcGetPrintProcCaps(&printer_, u"K-7Duo", {}, drv::kPrintProcCapsValue, caps), 0);
    EXPECT_EQ(drv::RtcCheckPrintProcCaps(&printer_, u"K-7Duo", {}, drv::kPrintProcCapsValue), 0);
}

}  // namespace
}  // namespace k7::test
