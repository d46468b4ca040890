// The pages a document sheet hands its host carry their dialog procedures, as property pages
// and as the dialog pages of common-UI headers; the device sheet's page has none.
#include "driver/ui/page_procedures.h"
#include "tests/driver_ui/sheet_fixture.h"

namespace k7::test {
namespace {

class PageHostingTest : public SheetTest {};

using DialogPages = std::vector<std::pair<platform::dialog::DialogProcedure, std::int32_t>>;

TEST_F(PageHostingTest, PagesCarryTheirProcedures) {
    ui::DocumentPropertyHeader header;
    header.printer = &printer_;
    header.mode = ui::kModePrompt;
    const auto h = reinterpret_cast<std::intptr_t>(&header);
    ASSERT_EQ(sheet::CommonPropertySheetUI(nullptr, &DrvDocumentPropertySheets, h, nullptr), 1);
    ASSERT_EQ(host_.Pages().size(), 2u);
    EXPECT_EQ(host_.Pages()[0].page.procedure, &ui::PageSettingProc);
    EXPECT_EQ(host_.Pages()[1].page.procedure, &ui::GraphicsProc);

    // A common page's dialog pages live in the sheet's context: looked at while it is shown.
    RunAs("5.0");
    DialogPages dialog_pages;
    host_.while_shown = [&](sheet::HeadlessSheetHost& host) {
        for (const auto& page : host.Pages())
            dialog_pages.emplace_back(page.header.dialog_pages->procedure, page.header.dialog_pages->template_id);
    };
    ASSERT_EQ(sheet::CommonPropertySheetUI(nullptr, &DrvDocumentPropertySheets, h, nullptr), 1);
    EXPECT_EQ(dialog_pages, (DialogPages{{&ui::PageSettingProc, ui::kPageSettingTemplate},
                                         {&ui::GraphicsProc, ui::kGraphicsTemplate}}));

    dialog_pages.clear();
    ui::DevicePropertyHeader device;
    device.printer = &printer_;
    ASSERT_EQ(sheet::CommonPropertySheetUI(nullptr, &DrvDevicePropertySheets, reinterpret_cast<std::intptr_t>(&device),
                                           nullptr),
              1);
    EXPECT_EQ(dialog_pages, (DialogPages{{nullptr, 0}}));
}

}  // namespace
}  // namespace k7::test
