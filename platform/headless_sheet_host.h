// A sheet host without windows, for tests and tools: it runs a sheet routine's reasons in the
// order a windowing host does and records what the routine handed it.
#pragma once

#include "platform/property_sheet.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace k7::platform::sheet {

class HeadlessSheetHost : public SheetHost {
public:
    struct Page {
        bool common = false;     // handed over as a common page header
        PageHandle handle = 0;   // what the host answered
        PropertyPage page;       // a page handle's page
        CommonPageHeader header;  // a common page's header as handed over
        std::u16string help_file;
    };

    // What the user does while the sheet is shown (the routine's user data is valid then).
    std::function<void(HeadlessSheetHost&)> while_shown;
    // How the user closes the sheet: kResultOk applies the pages first, as their apply does.
    std::intptr_t close_with = kResultCancel;
    // The host refuses every page from this one on (counting from 0); -1 takes them all.
    int refuse_from = -1;

    std::int32_t Run(void* parent, SheetRoutine routine, std::intptr_t param, std::int32_t* result) override;

    // Reports a result as a page does when applied; the routine gets reason 3 and its answer
    // is returned.
    std::int32_t SetResult(std::intptr_t result);

    // Of the last run (page handles are freed when it ends).
    const std::vector<Page>& Pages() const { return pages_; }
    const InfoHeader& Info() const { return info_header_; }
    std::intptr_t UserData() const { return info_.user_data; }
    // Each reason the routine was called with, and its answer.
    const std::vector<std::pair<std::int32_t, std::int32_t>>& Calls() const { return calls_; }

private:
    static std::intptr_t Callback(SheetHandle sheet, std::int32_t function, std::intptr_t param1,
                                  std::intptr_t param2);
    std::intptr_t Handle(std::int32_t function, std::intptr_t param1, std::intptr_t param2);
    std::int32_t Call(std::int32_t reason, std::intptr_t param);
    void ReleasePages();

    SheetRoutine routine_ = nullptr;
    SheetInfo info_;
    InfoHeader info_header_;
    std::vector<Page> pages_;
    std::vector<std::pair<std::int32_t, std::int32_t>> calls_;
};

}  // namespace k7::platform::sheet
