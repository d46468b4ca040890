// A headless sheet host installed for one test, and what the sheets' pages and contexts hold.
#pragma once

#include "driver/ui/sheet_context.h"
#include "platform/headless_sheet_host.h"
#include "tests/driver_ui/ui_fixture.h"

namespace k7::test {

namespace sheet = platform::sheet;

class SheetTest : public UiTest {
protected:
    SheetTest() { sheet::InstallSheetHost(&host_); }
    ~SheetTest() override { sheet::InstallSheetHost(nullptr); }

    // The context of the sheet being shown; fails the test when it does not check.
    ui::SheetContext& Context() {
        ui::SheetContext* context = ui::QuerySheetContext(host_.UserData());
        EXPECT_NE(context, nullptr);
        return *context;
    }

    // Calls a sheet routine as the host would, on the context of the sheet being shown.
    static std::int32_t CallReason(sheet::SheetRoutine routine, std::intptr_t header, std::intptr_t user_data,
                                   std::int32_t reason, std::intptr_t param) {
        sheet::SheetInfo info;
        info.reason = reason;
        info.init_param = header;
        info.user_data = user_data;
        return routine(&info, param);
    }

    sheet::HeadlessSheetHost host_;
};

}  // namespace k7::test
