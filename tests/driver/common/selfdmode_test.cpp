// The settings record: defaults, merging an application's device mode, recognising this
// driver's device modes, range repair, conversion, device names and the system code.
#include "driver/common/printer_data.h"
#include "driver/common/selfdmode.h"
#include "tests/driver/driver_fixture.h"

#include <cstdlib>
#include <functional>

namespace k7::test {
namespace {

using drv::Field;
namespace dm = ddi::devmode;

class SelfDModeTest : public ::testing::Test {
protected:
    // temp_ is declared first, so its directory exists before the PrinterStore made from it here.
    SelfDModeTest() : printer_(platform::PrinterStore(temp_ / "printers"), u"K-7Duo") {}

    // With no input device mode, kConvertCopyDevMode writes only the device-mode part of a default
    // record into mode.bytes.
    DevMode Default() {
        DevMode mode;
        drv::CfcConvertSelfDMode(mode.bytes.bytes, {}, &printer_, u"K-7Duo", 0, drv::kConvertCopyDevMode, 16);
        return mode;
    }
    // The record the graphics driver builds from a device mode of `size` bytes.
    drv::SelfDMode Merged(const DevMode& mode, std::size_t size = drv::kDevModeSize) {
        drv::SelfDMode record;
        // kConvertCopyRecord with kConvertMergeAlways copies the whole record after merging the
        // given bytes; the span cut to size lets the tests below feed device modes that end
        // anywhere.
        EXPECT_EQ(drv::CfcConvertSelfDMode(record.bytes, std::span(mode.bytes.bytes).first(size), &printer_, u"K-7Duo",
                                           0, drv::kConvertCopyRecord | drv::kConvertMergeAlways, 1),
                  1);
        return record;
    }

    TempDir temp_;
    platform::Printer printer_;
};

TEST_F(SelfDModeTest, DefaultRecordHasTheDocumentedBytes) {
    drv::SelfDMode record;
    // With no stored settings, the record read back must match the data file byte for byte,
    // including the fields mask.
    EXPECT_EQ(drv::RtcReadRegSelfDMode(record, &printer_, u"K-7Duo"), 1);
    std::string bytes(record.bytes.begin(), record.bytes.end());
    EXPECT_TRUE(BytesEqual(Hex(ReadFile(DataPath("default_selfdmode.hex"))), bytes));
    EXPECT_EQ(record.U32(dm::kFields), 0x0200A74Fu);
}

TEST_F(SelfDModeTest, ResetLeavesTheSignatureToTheKeeper) {
    drv::SelfDMode record;
    // The 0xAB fill shows that the reset overwrites these fields rather than keeping old bytes;
    // Signature comes back 0 and is left for the caller to set.
    record.bytes.fill(0xAB);
    EXPECT_EQ(drv::UdcResetSelfDMode(record, nullptr, u"K-7Duo"), 1);
    EXPECT_EQ(record.Get(Field::Signature), 0);
    EXPECT_EQ(record.Get(Field::PaperSize), 269);
    EXPECT_EQ(record.Get(Field::GrayOption), 0);
}

// One merge check: change edits a default device mode, and after merging, field must hold
// expected; name labels a failure.
struct MergeCase {
    const char* name;
    std::function<void(DevMode&)> change;
    Field field;
    std::int32_t expected;
};

TEST_F(SelfDModeTest, MergeTakesValuesInRangeAndKeepsTheOthers) {
    // Out-of-range values fall back to defaults rather than being clamped: copies 0 and 11 give 1
    // while 10 stays, lengths outside 80..1500 give 300, papers 256 and 300 give 269, source 7
    // gives 14 and media type 9 gives 1. Copies are taken even without their field bit. Linked
    // fields are judged together: dither option becomes 1 under dither mode 1, gray option 0 under
    // dither mode 0, graphics dither 2 is refused with halftone 2, and pages per sheet drop to 0
    // while no print processor capabilities are stored.
    const MergeCase cases[] = {
        {"copies 0", [](DevMode& m) { m.Copies(0); }, Field::Copies, 1},
        {"copies 11", [](DevMode& m) { m.Copies(11); }, Field::Copies, 1},
        {"copies 10", [](DevMode& m) { m.Copies(10); }, Field::Copies, 10},
        {"copies without their bit", [](DevMode& m) { m.bytes.SetU16(dm::kCopies, 7); }, Field::Copies, 7},
        {"orientation 3", [](DevMode& m) { m.Orientation(3); }, Field::Orientation, 2},
        {"orientation 1", [](DevMode& m) { m.Orientation(1); }, Field::Orientation, 1},
        {"paper 270", [](DevMode& m) { m.Media(270); }, Field::PaperSize, 270},
        {"paper 256", [](DevMode& m) { m.Media(256); }, Field::PaperSize, 269},
        {"paper 300", [](DevMode& m) { m.Media(300); }, Field::PaperSize, 269},
        {"custom width 30", [](DevMode& m) { m.Media(256).Public16(dm::kPaperWidth, 30, 0); }, Field::CustomWidth, 0},
        {"custom 100 x 500",
         [](DevMode& m) { m.Media(256).Public16(dm::kPaperWidth, 100, 0).Length(500); }, Field::CustomWidth, 100},
        {"length 1500", [](DevMode& m) { m.Length(1500); }, Field::PaperLength, 1500},
        {"length 80", [](DevMode& m) { m.Length(80); }, Field::PaperLength, 80},
        {"length 79", [](DevMode& m) { m.Length(79); }, Field::PaperLength, 300},
        {"length 0", [](DevMode& m) { m.Length(0); }, Field::PaperLength, 300},
        {"length 1501", [](DevMode& m) { m.Length(1501); }, Field::PaperLength, 300},
        {"length without the paper bit",
         [](DevMode& m) {
             // Clearing the paper-size bit makes the length be ignored even though its own bit is
             // set, so 300 stays.
             m.bytes.SetU32(dm::kFields, m.bytes.U32(dm::kFields) & ~dm::kFieldPaperSize);
             m.Public16(dm::kPaperLength, 900, dm::kFieldPaperLength);
         },
         Field::PaperLength, 300},
        {"media type 9",
         [](DevMode& m) { m.Public32(dm::kMediaType, 9, dm::kFieldMediaType); }, Field::MediaType, 1},
        {"media type 3", [](DevMode& m) { m.Public32(dm::kMediaType, 3, dm::kFieldMediaType); }, Field::MediaType, 3},
        {"source 4", [](DevMode& m) { m.Public16(dm::kDefaultSource, 4, dm::kFieldDefaultSource); },
         Field::DefaultSource, 4},
        {"source 7", [](DevMode& m) { m.Public16(dm::kDefaultSource, 7, dm::kFieldDefaultSource); },
         Field::DefaultSource, 14},
        {"resolution 600",
         [](DevMode& m) { m.Public16(dm::kPrintQuality, 600, dm::kFieldPrintQuality).Private(Field::ResolutionIndex, 5); },
         Field::ResolutionIndex, 0},
        {"dither mode 2", [](DevMode& m) { m.Private(Field::DitherMode, 2); }, Field::DitherMode, 0},
        {"dither mode 1", [](DevMode& m) { m.Private(Field::DitherMode, 1); }, Field::DitherMode, 1},
        {"graphics dither 3", [](DevMode& m) { m.Private(Field::GraphicsDither, 3); }, Field::GraphicsDither, 3},
        {"graphics dither 4", [](DevMode& m) { m.Private(Field::GraphicsDither, 4); }, Field::GraphicsDither, 0},
        {"graphics dither with halftone 2",
         [](DevMode& m) { m.Private(Field::GraphicsDither, 2).Private(Field::HalftoneSelect, 2); },
         Field::GraphicsDither, 0},
        {"bitmap dither", [](DevMode& m) { m.Private(Field::BitmapDither, 2); }, Field::BitmapDither, 0},
        {"mirror", [](DevMode& m) { m.Private(Field::BytePosMode, 1); }, Field::BytePosMode, 1},
        {"mirror 2", [](DevMode& m) { m.Private(Field::BytePosMode, 2); }, Field::BytePosMode, 0},
        {"margin side 0", [](DevMode& m) { m.Private(Field::MarginSide, 0); }, Field::MarginSide, 0},
        {"dither option with dither mode 1",
         [](DevMode& m) { m.Private(Field::DitherMode, 1).Private(Field::DitherOption, 0); }, Field::DitherOption, 1},
        {"gray option with dither mode 0", [](DevMode& m) { m.Private(Field::GrayOption, 1); }, Field::GrayOption, 0},
        {"option 5", [](DevMode& m) { m.Private(Field::Option5, 5); }, Field::Option5, 5},
        {"option 6", [](DevMode& m) { m.Private(Field::Option5, 6); }, Field::Option5, 0},
        {"raster option 4", [](DevMode& m) { m.Private(Field::RasterOption, 4); }, Field::RasterOption, 0},
        {"collate 1", [](DevMode& m) { m.Public16(dm::kCollate, 1, dm::kFieldCollate); }, Field::Collate, 1},
        {"collate 2", [](DevMode& m) { m.Public16(dm::kCollate, 2, dm::kFieldCollate); }, Field::Collate, 0},
        {"pages per sheet without a print processor", [](DevMode& m) { m.Private(Field::NupPages, 2); },
         Field::NupPages, 0},
    };
    // Each case starts from a new default device mode, so no change carries over to the next case.
    for (const MergeCase& c : cases) {
        DevMode mode = Default();
        c.change(mode);
        EXPECT_EQ(Merged(mode).Get(c.field), c.expected) << c.name;
    }
}

TEST_F(SelfDModeTest, MergeRebuildsThePublicPart) {
    // With media 268 and length 1200, the public part gets width 60 and the form name from the
    // table row, plus the merged copies and orientation, and the record gets the driver's
    // signature.
    drv::SelfDMode record = Merged(Default().Media(268).Length(1200).Copies(3).Orientation(1));
    EXPECT_EQ(record.I16(dm::kPaperSize), 268);
    EXPECT_EQ(record.I16(dm::kPaperWidth), 60);
    EXPECT_EQ(record.I16(dm::kPaperLength), 1200);
    EXPECT_EQ(record.I16(dm::kCopies), 3);
    EXPECT_EQ(record.I16(dm::kOrientation), 1);
    EXPECT_EQ(record.Text(dm::kFormName), u"Label 6mm");
    EXPECT_EQ(record.Get(Field::Signature), static_cast<std::int32_t>(drv::kSignature));
}

TEST_F(SelfDModeTest, ColourAdjustmentIsTakenWholeOnlyWithItsSize) {
    DevMode mode = Default();
    // Offset 18 inside the colour adjustment block holds contrast; the block is taken whole while
    // its size field is left as the default wrote it.
    mode.bytes.SetU16(static_cast<std::size_t>(Field::ColorAdjustment) + 18, 77);  // contrast
    EXPECT_EQ(Merged(mode).U16(static_cast<std::size_t>(Field::ColorAdjustment) + 18), 77);
    // A size of 22 makes the whole block refused, so contrast reads 0 instead of 77.
    mode.bytes.SetU16(static_cast<std::size_t>(Field::ColorAdjustment), 22);
    EXPECT_EQ(Merged(mode).U16(static_cast<std::size_t>(Field::ColorAdjustment) + 18), 0);
}

TEST_F(SelfDModeTest, PagesPerSheetFollowThePrintProcessor) {
    // Level 1, N-up values 1, 2, 4, page orders reverse and booklet, 99 copies.
    ASSERT_TRUE(printer_.SetData(drv::kPrintProcCapsValue, platform::kValueBinary,
                                 Hex("01000000 0B000000 03000000 63000000")));
    // 4 pages per sheet is in the stored list, so it is taken together with its option and
    // collate.
    DevMode mode = Default().Private(Field::NupPages, 4).Private(Field::NupOption, 1).Private(Field::Collate, 1);
    drv::SelfDMode taken = Merged(mode);
    EXPECT_EQ(taken.Get(Field::NupPages), 4);
    EXPECT_EQ(taken.Get(Field::NupOption), 1);
    EXPECT_EQ(taken.Get(Field::Collate), 1);

    // 3 is not in the list, so both the page count and its option drop to 0.
    drv::SelfDMode unlisted = Merged(Default().Private(Field::NupPages, 3).Private(Field::NupOption, 1));
    EXPECT_EQ(unlisted.Get(Field::NupPages), 0);
    EXPECT_EQ(unlisted.Get(Field::NupOption), 0);

    // One bad value keeps the page count but not the collate value's fellow fields.
    drv::SelfDMode bad = Merged(Default().Private(Field::NupPages, 2).Private(Field::BookletPrint, 5).Private(
        Field::Collate, 1));
    // Booklet value 5 is refused and takes the page count with it, while collate 1 survives.
    EXPECT_EQ(bad.Get(Field::NupPages), 0);
    EXPECT_EQ(bad.Get(Field::Collate), 1);
}

TEST_F(SelfDModeTest, ShortOrLyingDeviceModesAreForeign) {
    DevMode mode = Default().Copies(5);
    // A device mode with 5 copies is taken only when the buffer reaches the full device-mode size;
    // one byte short gives the default 1.
    EXPECT_EQ(Merged(mode).Get(Field::Copies), 5);
    // The buffer ends before the signature.
    EXPECT_EQ(Merged(mode, drv::kDevModeSize - 1).Get(Field::Copies), 1);
    // 71 bytes, or none at all, also leave copies at the default 1.
    EXPECT_EQ(Merged(mode, 71).Get(Field::Copies), 1);
    EXPECT_EQ(Merged(mode, 0).Get(Field::Copies), 1);
    // The device mode claims less driver extra than the record needs.
    DevMode small = mode;
    small.bytes.SetU16(dm::kDriverExtra, 100);
    // Driver extra 100 is less than the record needs, so merging ignores the settings and the
    // device mode is not recognised as this driver's.
    EXPECT_EQ(Merged(small).Get(Field::Copies), 1);
    EXPECT_EQ(drv::CfcQueryMySelfDMode(dm::View(small.Span()), u"K-7Duo"), 0);
}

TEST_F(SelfDModeTest, RecognisesItsOwnDeviceModes) {
    DevMode mode = Default();
    auto query = [](const DevMode& m, std::u16string_view name) {
        return drv::CfcQueryMySelfDMode(dm::View(m.Span()), name);
    };
    EXPECT_EQ(query(mode, u"K-7Duo"), 1);
    // The name still matches when a server prefix precedes the printer name, and an empty name is
    // accepted.
    EXPECT_EQ(query(mode, u"\\\\server\\K-7Duo"), 1);
    EXPECT_EQ(query(mode, u"Other"), 0);
    EXPECT_EQ(query(mode, u""), 1);
    DevMode named = mode;
    named.bytes.SetText(dm::kDeviceName, u"\\\\print-server\\K-7Duo,USB001");
    // The device mode's own name may carry a server prefix and a port after a comma.
    EXPECT_EQ(query(named, u"K-7Duo"), 1);
    DevMode extra112 = mode;
    extra112.bytes.SetU16(dm::kDriverExtra, 112);
    // Driver extra 112, like Signature 0 below, marks the device mode as not this driver's.
    EXPECT_EQ(query(extra112, u"K-7Duo"), 0);
    DevMode unsigned_mode = mode;
    unsigned_mode.Private(Field::Signature, 0);
    EXPECT_EQ(query(unsigned_mode, u"K-7Duo"), 0);
}

TEST_F(SelfDModeTest, AnotherPrintersDeviceModeIsMergedOnlyOnVersion6) {
    DevMode mode = Default().Copies(4);
    mode.bytes.SetText(dm::kDeviceName, u"Other printer");
    // Another printer's device mode is still merged under the default version; with K7_OS_VERSION
    // set to 5.1, its settings are dropped.
    EXPECT_EQ(Merged(mode).Get(Field::Copies), 4);
    setenv("K7_OS_VERSION", "5.1", 1);
    EXPECT_EQ(Merged(mode).Get(Field::Copies), 1);
    // Only EXPECT checks come before unsetenv, so the override is removed even when a check fails.
    unsetenv("K7_OS_VERSION");
}

TEST_F(SelfDModeTest, RangeRepairOfStoredRecords) {
    drv::SelfDMode stored;
    drv::UdcResetSelfDMode(stored, nullptr, u"K-7Duo");
    // The record is written with the driver's signature and out-of-range values into both stored
    // parts, so reading must repair each field rather than reject the whole record.
    stored.Set(Field::Signature, static_cast<std::int32_t>(drv::kSignature));
    stored.Set(Field::PaperSize, 5);
    stored.Set(Field::Copies, 99);
    stored.Set(Field::Orientation, 0);
    stored.Set(Field::ResolutionIndex, 3);
    stored.Set(Field::BitmapDither, -1);
    stored.Set(Field::DitherMode, 7);
    stored.Set(Field::PaperLength, 0);
    stored.Set(Field::NupSelect, 2);
    stored.Set(Field::CopySelect, -4);
    stored.Set(Field::ReadyPaper1, 27);
    stored.Set(Field::ReadyPaper2, 26);
    ASSERT_TRUE(printer_.Store().WriteDefaultDevMode(
        u"K-7Duo", std::string(stored.bytes.begin(), stored.bytes.begin() + drv::kDevModeSize)));
    ASSERT_TRUE(printer_.SetData(drv::kPrivateDevModeValue, platform::kValueBinary,
                                 std::string(stored.bytes.begin() + drv::kExtendedOffset, stored.bytes.end())));
    drv::SelfDMode record;
    drv::RtcReadRegSelfDMode(record, &printer_, u"K-7Duo");
    // Most bad values go back to their defaults, such as paper 269, copies 1, orientation 2 and
    // length 300.
    EXPECT_EQ(record.Get(Field::PaperSize), 269);
    EXPECT_EQ(record.Get(Field::Copies), 1);
    EXPECT_EQ(record.Get(Field::Orientation), 2);
    EXPECT_EQ(record.Get(Field::ResolutionIndex), 0);
    EXPECT_EQ(record.Get(Field::BitmapDither), 0);
    EXPECT_EQ(record.Get(Field::DitherMode), 0);
    EXPECT_EQ(record.Get(Field::PaperLength), 300);
    EXPECT_EQ(record.Get(Field::NupSelect), 1);
    EXPECT_EQ(record.Get(Field::CopySelect), 1);
    // ReadyPaper1 27 is one past the last paper row, 26, and becomes 0; ReadyPaper2 26 is kept.
    EXPECT_EQ(record.Get(Field::ReadyPaper1), 0);
    EXPECT_EQ(record.Get(Field::ReadyPaper2), 26);
    // The public part is rebuilt from the repaired values: copies 1 and the form name of paper
    // 269, row 12 of the table.
    EXPECT_EQ(record.I16(dm::kCopies), 1);
    EXPECT_EQ(record.Text(dm::kFormName), u"Label 9mm");
}

TEST_F(SelfDModeTest, ConversionCopiesWhatTheFlagsAsk) {
    // Empty output asks only for the size needed, 500 bytes.
    EXPECT_EQ(drv::CfcConvertSelfDMode({}, {}, &printer_, u"K-7Duo", 0, 0, 0), 500);
    std::array<std::uint8_t, 500> out{};
    // 343 bytes are one short of the device-mode part, and 499 are one short of the whole record,
    // so both calls report 0.
    EXPECT_EQ(drv::CfcConvertSelfDMode(std::span(out).first(343), {}, &printer_, u"K-7Duo", 0,
                                       drv::kConvertCopyDevMode, 16),
              0);
    EXPECT_EQ(drv::CfcConvertSelfDMode(std::span(out).first(499), {}, &printer_, u"K-7Duo", 0,
                                       drv::kConvertCopyRecord, 16),
              0);
    out.fill(0xEE);
    EXPECT_EQ(drv::CfcConvertSelfDMode(out, {}, &printer_, u"K-7Duo", 0, drv::kConvertCopyDevMode, 16), 1);
    // Exactly 344 bytes are written: byte 343 is set and byte 344 keeps the 0xEE fill.
    EXPECT_EQ(out[343], 0x28);
    EXPECT_EQ(out[344], 0xEE);

    // An older, smaller device mode gets the settings in its own layout.
    DevMode older = Default();
    // An older device mode of 156 bytes with 200 bytes of driver extra and an earlier spec
    // version.
    older.bytes.SetU16(dm::kSize, 156);
    older.bytes.SetU16(dm::kSpecVersion, 0x0320);
    older.bytes.SetU16(dm::kDriverExtra, 200);
    out.fill(0xEE);
    EXPECT_EQ(drv::CfcConvertSelfDMode(std::span(out).first(280), older.Span(), &printer_, u"K-7Duo", 0,
                                       drv::kConvertCopyDevMode | drv::kConvertMerge, 15),
              1);
    // The output keeps the older size and spec version and cuts driver extra to 124, so 156 + 124
    // = 280 bytes are written and out[280] keeps its fill.
    EXPECT_EQ(ddi::LoadU16(out.data() + dm::kSize), 156);
    EXPECT_EQ(ddi::LoadU16(out.data() + dm::kDriverExtra), 124);
    EXPECT_EQ(ddi::LoadU16(out.data() + dm::kSpecVersion), 0x0320);
    EXPECT_EQ(ddi::LoadU32(out.data() + 156), 269u);  // PaperSize right after the public part
    EXPECT_EQ(out[280], 0xEE);
}

TEST_F(SelfDModeTest, StoringTheExtendedPart) {
    std::array<std::uint8_t, 500> out{};
    // kConvertStoreExtended also saves the record's 156 bytes from offset 344 on as the printer's
    // binary Private DevMode value.
    ASSERT_EQ(drv::CfcConvertSelfDMode(out, {}, &printer_, u"K-7Duo", 0,
                                       drv::kConvertStoreExtended | drv::kConvertCopyRecord, 12),
              1);
    auto stored = printer_.GetData(drv::kPrivateDevModeValue);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, platform::kValueBinary);
    EXPECT_TRUE(BytesEqual(std::string(out.begin() + 344, out.end()), stored->bytes));
}

TEST(DeviceName, Forms) {
    std::array<char16_t, 32> buffer;
    auto form = [&](const char16_t* name, int f) {
        char16_t* r = drv::RtcGetCmnDModeDeviceName(buffer, name, f);
        return r ? std::u16string(r) : std::u16string(u"(none)");
    };
    // Form 0 keeps the whole name, 1 drops the comma and port, and 2 also drops the server prefix;
    // a null name gives null.
    EXPECT_EQ(form(u"\\\\srv\\K-7Duo,USB001", 0), u"\\\\srv\\K-7Duo,USB001");
    EXPECT_EQ(form(u"\\\\srv\\K-7Duo,USB001", 1), u"\\\\srv\\K-7Duo");
    EXPECT_EQ(form(u"\\\\srv\\K-7Duo,USB001", 2), u"K-7Duo");
    EXPECT_EQ(form(nullptr, 0), u"(none)");
    // A 40-character name is cut to 31 characters plus a terminator in the 32-slot buffer.
    EXPECT_EQ(form(u"0123456789012345678901234567890123456789", 0).size(), 31u);

    std::array<char16_t, 4> small{u'x', u'x', u'x', u'x'};
    // A zero-capacity buffer gives null and is not written.
    EXPECT_EQ(drv::RtcGetCmnDModeDeviceName(std::span(small).first(0), u"K-7Duo", 0), nullptr);
    EXPECT_EQ(small[0], u'x');
}

TEST(OsVersion, Codes) {
    // K7_OS_VERSION overrides the version read, and a trailing word changes the code: 5.2.3790
    // gives 201 alone but 105 with server, and 5.2.2600 has no code.
    const std::pair<const char*, int> cases[] = {
        {"3.51", 101},       {"4.0", 102},         {"4.0 other", 2},          {"5.0", 103},   {"5.1", 104},
        {"5.2.3790 server", 105}, {"5.2.3790", 201}, {"5.2.2600", -1},       {"6.0", 106},   {"6.1", 106},
        {"10.0.19045", 106}, {"2.0", -1},
    };
    for (auto [text, code] : cases) {
        // setenv overwrites each time, so every case sees only its own text.
        setenv("K7_OS_VERSION", text, 1);
        EXPECT_EQ(drv::RtcGetOSVersion(), code) << text;
    }
    unsetenv("K7_OS_VERSION");
    // With no override the code is 106, the same as for 6.0 and later.
    EXPECT_EQ(drv::RtcGetOSVersion(), 106);
}

}  // namespace
}  // namespace k7::test
