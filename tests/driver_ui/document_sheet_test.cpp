// Document properties: without a sheet straight from the settings, and through the sheet
// host with the sheet routine's reasons, its pages and the copy to the caller's device mode.
#include "tests/driver_ui/sheet_fixture.h"

#include <array>

namespace k7::test {
namespace {

using ui::kModeCopy;
using ui::kModeModify;
using ui::kModePrompt;
using ui::kModeUpdate;

// Calls DrvDocumentProperties with a default input device mode and a zeroed 344-byte output, the
// size the driver reports for its device mode.
class DocumentSheetTest : public SheetTest {
protected:
    // DrvDocumentProperties into output_ from input_ with the mode bits.
    std::int32_t Properties(std::uint32_t mode) {
        // The input size passed is always kDevModeSize, whatever input_ holds.
        return DrvDocumentProperties(nullptr, &printer_, u"K-7Duo", output_.data(), output_.size(), input_.Data(),
                                     drv::kDevModeSize, mode);
    }
    // Reads the public 16-bit copies from the output.
    std::int32_t OutputCopies() const { return dm::View(output_).I16(dm::kCopies); }

    DevMode input_ = Default();
    std::array<std::uint8_t, 344> output_{};
};

TEST_F(DocumentSheetTest, ModeZeroAsksForTheSize) {
    // Mode 0 only asks for the size: 344 comes back even with every pointer null, or with sizes of
    // 1 and 3.
    EXPECT_EQ(DrvDocumentProperties(nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, 0), 344);
    EXPECT_EQ(DrvDocumentProperties(nullptr, &printer_, u"K-7Duo", output_.data(), 1, input_.Data(), 3, 0), 344);
    ui::DocumentPropertyHeader header;
    header.mode = 0;
    header.output = output_.data();
    // Through the sheet routine, mode 0 returns the same size and also writes it into the header's
    // output_size.
    EXPECT_EQ(DrvDocumentPropertySheets(nullptr, reinterpret_cast<std::intptr_t>(&header)), 344);
    EXPECT_EQ(header.output_size, 344);
}

TEST_F(DocumentSheetTest, MissingDeviceModesAreRefused) {
    // Copy mode needs an output and modify mode an input; each case leaves out the one its mode
    // needs.
    for (auto [mode, output, input] : {std::tuple{kModeCopy, false, true}, std::tuple{kModeModify, true, false}}) {
        // The last error is cleared first so the check below shows that this call set it.
        ddi::SetLastError(0);
        EXPECT_EQ(DrvDocumentProperties(nullptr, &printer_, u"K-7Duo", output ? output_.data() : nullptr, 344,
                                        input ? input_.Data() : nullptr, 344, mode),
                  -1);
        EXPECT_EQ(ddi::GetLastError(), ddi::kErrorInvalidParameter);
    }
}

TEST_F(DocumentSheetTest, WithoutPromptTheInputIsConvertedAndNothingStored) {
    input_.Copies(4);
    // Without the prompt bit no sheet is shown: the input is converted into the output, so its 4
    // copies reach the public copies, and nothing is stored on the printer.
    EXPECT_EQ(Properties(kModeUpdate | kModeCopy | kModeModify), 1);
    EXPECT_EQ(OutputCopies(), 4);
    EXPECT_FALSE(printer_.GetData(drv::kPrivateDevModeValue));
    // An output too small for a device mode is not written.
    std::array<std::uint8_t, 300> small{};
    // 300 bytes is below the 344 a device mode needs, so the call returns 0 and every byte stays
    // zero.
    EXPECT_EQ(DrvDocumentProperties(nullptr, &printer_, u"K-7Duo", small.data(), small.size(), input_.Data(), 344,
                                    kModeCopy | kModeModify),
              0);
    EXPECT_EQ(small, (std::array<std::uint8_t, 300>{}));
    // A zero-size output with no input also returns 0.
    EXPECT_EQ(DrvDocumentProperties(nullptr, &printer_, u"K-7Duo", small.data(), 0, nullptr, 0, kModeCopy), 0);
}

TEST_F(DocumentSheetTest, PromptWithoutHostFails) {
    sheet::InstallSheetHost(nullptr);
    // Prompting without a host fails with -1, as does the advanced properties call.
    EXPECT_EQ(Properties(kModePrompt | kModeCopy), -1);
    EXPECT_EQ(DrvAdvancedDocumentProperties(nullptr, &printer_, u"K-7Duo", output_.data(), 344, nullptr, 0), -1);
}

TEST_F(DocumentSheetTest, OkCopiesTheEditedSettingsToTheCaller) {
    input_.Copies(4);
    host_.close_with = sheet::kResultOk;
    host_.while_shown = [&](sheet::HeadlessSheetHost&) {
        ui::SheetContext& context = Context();
        // The working record starts from the input's 4 copies, and the saved record equals it when
        // the sheet is shown.
        EXPECT_EQ(context.working.Get(drv::Field::Copies), 4);
        EXPECT_EQ(context.saved.bytes, context.working.bytes);
        // What a page leaves in the working record; the public part is rebuilt on OK.
        context.working.Set(drv::Field::Copies, 9);
    };
    EXPECT_EQ(Properties(kModePrompt | kModeCopy | kModeModify), 1);
    // Copies is read both as the extended 32-bit field and as the public 16-bit copies; both are
    // 9, so the public part was rebuilt from the working record.
    EXPECT_EQ(dm::View(output_).I32(static_cast<std::size_t>(drv::Field::Copies)), 9);
    EXPECT_EQ(OutputCopies(), 9);
    // The document sheet does not store its settings on the printer.
    EXPECT_FALSE(printer_.GetData(drv::kPrivateDevModeValue));
    using Calls = std::vector<std::pair<std::int32_t, std::int32_t>>;
    // OK adds reason 3 between reasons 1 and 2.
    EXPECT_EQ(host_.Calls(), (Calls{{0, 1}, {1, 1}, {3, 1}, {2, 1}}));
}

TEST_F(DocumentSheetTest, CancelAndModesWithoutCopyLeaveTheOutput) {
    // Without close_with the host cancels; Cancel returns 2 and leaves the output zero.
    EXPECT_EQ(Properties(kModePrompt | kModeCopy), 2);
    EXPECT_EQ(output_, (std::array<std::uint8_t, 344>{}));
    host_.close_with = sheet::kResultOk;
    // OK without the copy bit returns 1 but copies nothing.
    EXPECT_EQ(Properties(kModePrompt), 1);
    EXPECT_EQ(output_, (std::array<std::uint8_t, 344>{}));
}

TEST_F(DocumentSheetTest, InformationHeader) {
    EXPECT_EQ(Properties(kModePrompt), 2);
    const sheet::InfoHeader& info = host_.Info();
    // The document sheet has no apply-now button and a property title; the title is an empty
    // string rather than null, and there is no title resource.
    EXPECT_EQ(info.flags, sheet::kInfoNoApplyNow | sheet::kInfoPropertyTitle);
    ASSERT_NE(info.title, nullptr);
    EXPECT_EQ(std::u16string(info.title), u"");
    EXPECT_EQ(info.title_id, 0u);
    EXPECT_EQ(info.icon_id, 64062u);
}

// From the 5.1 system on both pages are property pages of the platform; before it the host
// builds them from their common-UI headers.
TEST_F(DocumentSheetTest, PagesByOperatingSystem) {
    // K7_DRIVER_DIR is the folder the help file path below is built from.
    setenv("K7_DRIVER_DIR", "/opt/k7", 1);
    for (const char* version : {"5.1", "6.1"}) {
        RunAs(version);
        std::intptr_t context = 0;
        // The host's user data is captured while the sheet is shown, so each page's param can be
        // compared with it.
        host_.while_shown = [&](sheet::HeadlessSheetHost& host) { context = host.UserData(); };
        EXPECT_EQ(Properties(kModePrompt), 2);
        ASSERT_EQ(host_.Pages().size(), 2u) << version;
        for (std::size_t i = 0; i < 2; ++i) {
            const auto& page = host_.Pages()[i];
            EXPECT_FALSE(page.common);
            // Pages are added in order, template 102 first and then 103.
            EXPECT_EQ(page.page.template_id, i == 0 ? 102 : 103);
            EXPECT_EQ(page.page.flags, 0u);
            EXPECT_EQ(page.page.param, context);
        }
    }
    // The callback refers to context, a local of the loop body that no longer exists, so it is
    // removed before the next sheet is shown.
    host_.while_shown = nullptr;
    // Under 5.0 the pages come as common-UI headers, here built without permission.
    RunAs("5.0");
    EXPECT_EQ(Properties(kModePrompt | ui::kModeNoPermission), 2);
    ASSERT_EQ(host_.Pages().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& page = host_.Pages()[i];
        ASSERT_TRUE(page.common);
        EXPECT_EQ(page.header.flags, 0u);  // dialog page, no permission
        EXPECT_EQ(page.header.caller_version, 0x0301);
        EXPECT_EQ(page.header.dialog_page_count, 1);
        EXPECT_EQ(page.help_file, u"/opt/k7/3/K-7.hlp");
        EXPECT_EQ(page.header.item_count, 1);
    }
    unsetenv("K7_DRIVER_DIR");
}

TEST_F(DocumentSheetTest, AHostThatRefusesAPageFailsTheSheet) {
    // With refuse_from at 1 the routine answers reason 0 with -1, no other reason follows, and the
    // sheet fails.
    host_.refuse_from = 1;
    EXPECT_EQ(Properties(kModePrompt | kModeCopy), -1);
    using Calls = std::vector<std::pair<std::int32_t, std::int32_t>>;
    EXPECT_EQ(host_.Calls(), (Calls{{0, -1}}));
}

TEST_F(DocumentSheetTest, MalformedInformationIsRefused) {
    EXPECT_EQ(DrvDocumentPropertySheets(nullptr, 0), -1);
    ui::DocumentPropertyHeader header;
    // A size of 12 is too small for the header and is refused.
    header.size = 12;
    EXPECT_EQ(DrvDocumentPropertySheets(nullptr, reinterpret_cast<std::intptr_t>(&header)), -1);
    sheet::SheetInfo info;
    EXPECT_EQ(DrvDocumentPropertySheets(&info, 0), -1);  // no header
    header.size = sizeof header;
    info.init_param = reinterpret_cast<std::intptr_t>(&header);
    EXPECT_EQ(DrvDocumentPropertySheets(&info, 0), -1);  // no callback to add pages with
}

// Reasons 1 to 3 on a context whose marks do not check are refused and change nothing, as
// is a reason the routine does not know.
TEST_F(DocumentSheetTest, ReasonsRefuseAContextThatFailsItsSelfCheck) {
    ui::DocumentPropertyHeader header;
    // The header asks for a copy into output_; it serves both the direct reason calls and the real
    // run below.
    header.printer = &printer_;
    header.output = output_.data();
    header.output_capacity = output_.size();
    header.mode = kModeCopy;
    const auto h = reinterpret_cast<std::intptr_t>(&header);
    host_.close_with = sheet::kResultOk;
    host_.while_shown = [&](sheet::HeadlessSheetHost& host) {
        ui::SheetContext& context = Context();
        const std::intptr_t user_data = host.UserData();
        sheet::SetResultInfo ok;
        ok.result = sheet::kResultOk;
        sheet::InfoHeader info;
        // The three self-check marks are saved so each can be broken alone and then restored.
        const auto marks = std::tuple(context.self, context.size, context.self_end);
        for (int broken = 0; broken < 3; ++broken) {
            // One mark is broken at a time: a null self, a size one short, and an end that points
            // past the context.
            if (broken == 0) context.self = nullptr;
            if (broken == 1) context.size -= 1;
            if (broken == 2) context.self_end = &context + 1;
            // Reason 1 with an information header, 3 with an OK result and 2 with no parameter are
            // each refused on the broken context.
            for (auto [reason, param] : {std::pair{1, reinterpret_cast<std::intptr_t>(&info)},
                                         std::pair{3, reinterpret_cast<std::intptr_t>(&ok)}, std::pair{2, std::intptr_t{0}}})
                EXPECT_EQ(CallReason(&DrvDocumentPropertySheets, h, user_data, reason, param), -1)
                    << "mark " << broken << " reason " << reason;
            // Restoring the marks lets the real OK at the end pass the check.
            std::tie(context.self, context.size, context.self_end) = marks;
        }
        // The refused reason 3, although it carried OK, copied nothing.
        EXPECT_EQ(output_, (std::array<std::uint8_t, 344>{}));
        // Reason 4 is unknown and refused; user data 0 is refused even with reason 1.
        EXPECT_EQ(CallReason(&DrvDocumentPropertySheets, h, user_data, 4, 0), -1);
        EXPECT_EQ(CallReason(&DrvDocumentPropertySheets, h, 0, 1, reinterpret_cast<std::intptr_t>(&info)), -1);
    };
    // CommonPropertySheetUI drives the routine through the headless host and returns 1 for the OK.
    ASSERT_EQ(sheet::CommonPropertySheetUI(nullptr, &DrvDocumentPropertySheets, h, nullptr), 1);
    EXPECT_EQ(dm::View(output_).U16(dm::kSize), 220);  // the real OK still copies
}

}  // namespace
}  // namespace k7::test
