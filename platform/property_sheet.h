// The common property sheet library: the records a sheet routine exchanges with the host that
// shows the sheet, the host's callback, and running a sheet through the installed host.
#pragma once

#include "platform/dialog.h"

#include <cstdint>

namespace k7::platform::sheet {

// Opaque handles the host hands out: its sheet, and each page it took.
using SheetHandle = std::intptr_t;
using PageHandle = std::intptr_t;

// Why the host calls the sheet routine.
enum Reason : std::int32_t {
    kReasonInit = 0,           // build the sheet: add pages through the callback
    kReasonGetInfoHeader = 1,  // param: InfoHeader* to fill
    kReasonDestroy = 2,        // the sheet is gone; free what init made
    kReasonSetResult = 3,      // param: SetResultInfo* with what a page reported
};

// What the sheet routine asks of the host through its callback.
enum HostFunction : std::int32_t {
    kAddPageHandle = 1,  // param1: a page made by CreatePropertyPage; the host owns it when taken
    kAddCommonPage = 2,  // param1: CommonPageHeader*; the host shows its dialog pages itself
    kSetResult = 9,      // param1: the page handle of the first page, param2: the result
};

inline constexpr std::intptr_t kResultOk = 1;
inline constexpr std::intptr_t kResultCancel = 2;

// The host's callback: 0 for a request it refuses, else a page handle or an answer.
using HostCallback = std::intptr_t (*)(SheetHandle sheet, std::int32_t function, std::intptr_t param1,
                                       std::intptr_t param2);

// Handed to the sheet routine with every reason. user_data is the routine's own (set at init
// and given back at every later reason); result is what init reports to the host.
struct SheetInfo {
    std::uint16_t size = sizeof(SheetInfo);
    std::int32_t reason = kReasonInit;
    SheetHandle sheet = 0;
    HostCallback callback = nullptr;
    std::intptr_t init_param = 0;
    std::intptr_t user_data = 0;
    std::intptr_t result = 0;
};

using SheetRoutine = std::int32_t (*)(SheetInfo* info, std::intptr_t param);

// How the host frames the sheet (reason 1).
inline constexpr std::uint16_t kInfoNoApplyNow = 0x2;
inline constexpr std::uint16_t kInfoPropertyTitle = 0x4;

struct InfoHeader {
    std::uint16_t size = sizeof(InfoHeader);
    std::uint16_t flags = 0;
    const char16_t* title = nullptr;  // text, or none
    std::uint32_t title_id = 0;       // a string resource of the routine's library, 0 none
    const void* instance = nullptr;   // the library holding title and icon
    std::uint32_t icon_id = 0;
};

// What a page reported (reason 3).
struct SetResultInfo {
    std::uint16_t size = sizeof(SetResultInfo);
    PageHandle page = 0;
    std::intptr_t result = 0;
};

// A property page made from a dialog template of a library.
inline constexpr std::uint32_t kPageHasHelp = 0x1;
inline constexpr std::uint32_t kPageIconById = 0x2;

struct PropertyPage {
    std::uint32_t size = sizeof(PropertyPage);
    std::uint32_t flags = 0;
    const void* instance = nullptr;  // the library holding template and icon
    std::int32_t template_id = 0;    // 0: no template
    std::int32_t icon_id = 0;
    std::intptr_t param = 0;  // handed to the page when it is created
    dialog::DialogProcedure procedure = nullptr;  // runs the page; none for a page without template
};

// A copy of the page held by the returned handle; 0 when there is no memory.
PageHandle CreatePropertyPage(const PropertyPage& page);
// The page a handle holds; nullptr for 0.
const PropertyPage* PropertyPageOf(PageHandle page);
// Frees a page that no host took.
void DestroyPropertyPage(PageHandle page);

// One entry of a common page's item list.
struct CommonItem {
    std::uint16_t size = sizeof(CommonItem);
    std::uint8_t level = 0;
    std::uint8_t dialog_page = 0;  // index into the header's dialog pages
    std::uint32_t flags = 0;
    std::uintptr_t name = 0;  // a string resource below 0x10000, else a const char16_t*
    const void* option_type = nullptr;
    std::uint32_t selection = 0;  // here: the icon shown for the item
    std::uint16_t help_index = 0;
    std::uint16_t id = 0;
};

// A dialog template that a common page shows.
struct DialogPageRecord {
    std::uint16_t size = sizeof(DialogPageRecord);
    std::int32_t template_id = 0;
    dialog::DialogProcedure procedure = nullptr;  // gets the header's user_data at kInit
};

// Caller flags of a common page.
inline constexpr std::uint16_t kCommonUpdatePermission = 0x1;
inline constexpr std::uint16_t kCommonTreePage = 0x4;

// A page the host builds itself from items and dialog pages.
struct CommonPageHeader {
    std::uint16_t size = sizeof(CommonPageHeader);
    std::uint16_t flags = 0;
    const void* instance = nullptr;
    std::intptr_t user_data = 0;
    const char16_t* help_file = nullptr;
    CommonItem* items = nullptr;
    std::uint16_t item_count = 0;
    const DialogPageRecord* dialog_pages = nullptr;
    std::uint16_t dialog_page_count = 0;
    std::uint32_t icon_id = 0;
    const char16_t* caller_name = nullptr;
    const char16_t* item_name = nullptr;
    std::uint16_t caller_version = 0;
};

// Shows sheets: calls the routine with reason 0 (param as init_param), then 1, shows the
// pages until the user closes the sheet, calls reason 3 when a result is set, and reason 2.
class SheetHost {
public:
    virtual ~SheetHost() = default;
    // -1 when the sheet could not be built; otherwise 1 with *result as the sheet reported
    // it (kResultOk, kResultCancel).
    virtual std::int32_t Run(void* parent, SheetRoutine routine, std::intptr_t param, std::int32_t* result) = 0;
};

// The host that CommonPropertySheetUI runs sheets through; nullptr removes it. The caller
// keeps the host alive while it is installed.
void InstallSheetHost(SheetHost* host);
SheetHost* InstalledSheetHost();

// Runs a sheet through the installed host; -1 (and *result untouched) when none is installed.
std::int32_t CommonPropertySheetUI(void* parent, SheetRoutine routine, std::intptr_t param, std::int32_t* result);

}  // namespace k7::platform::sheet
