// SheetContext: the working context of one open property sheet, from the sheet's
// initialisation to its destruction: who asked, what the user may do, the settings the pages
// edit, the pages and their common-UI records.
#pragma once

#include "driver/common/selfdmode.h"
#include "driver/ui/item_tables.h"
#include "driver/ui/page_setting_state.h"
#include "driver/ui/property_headers.h"
#include "platform/property_sheet.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace k7::platform {
class Printer;
}

namespace k7::ui {

enum class SheetKind : std::int32_t { kDocument = 0, kAdvancedDocument = 1, kUserDefault = 2, kDevice = 3 };

// Pages are dialog pages (the host shows a dialog template) or tree pages built from items.
inline constexpr std::int32_t kDialogPage = 5;
inline constexpr std::size_t kMaxPages = 20;

// Page flags.
inline constexpr std::uint32_t kPageFlagHelp = 0x1;
inline constexpr std::uint32_t kPageFlagIconById = 0x2;
inline constexpr std::uint32_t kPageFlagOwnInstance = 0x4;  // the entry's instance holds the template

// Dialog templates of the document pages.
inline constexpr std::int32_t kPageSettingTemplate = 102;
inline constexpr std::int32_t kGraphicsTemplate = 103;

inline constexpr std::u16string_view kHelpFileName = u"K-7.hlp";
// Printer names keep at most this many characters and a 0.
inline constexpr std::size_t kSheetPrinterNameChars = 260;

// The common-UI item of a dialog page.
inline constexpr std::uint8_t kItemLevel = 1;
inline constexpr std::uint32_t kItemFlags = 4;
inline constexpr std::uint16_t kItemNameResource = 64734;
inline constexpr std::uint32_t kItemIcon = 64000;
inline constexpr std::uint16_t kItemIdBase = 100;  // plus the page's index

struct PageEntry {
    std::int32_t kind = kDialogPage;
    std::int32_t template_id = 0;  // 0: no template
    const void* instance = nullptr;  // with kPageFlagOwnInstance
    std::int32_t icon_id = 0;
    std::uint32_t flags = 0;
    platform::dialog::DialogProcedure procedure = nullptr;  // none for a page without template
    platform::sheet::PageHandle handle = 0;  // what the host answered when it took the page
    platform::sheet::DialogPageRecord dialog_page;
    platform::sheet::CommonPageHeader header;
};

struct SheetContext {
    SheetContext* self = nullptr;  // marks: the context itself, its size, and itself again
    std::uint32_t size = 0;
    platform::Printer* printer = nullptr;
    std::u16string printer_name;  // also the caption of the pages' message boxes
    SheetKind kind = SheetKind::kDocument;
    bool permission = true;  // false: the pages disable their controls
    std::uint32_t mode = 0;  // the caller's mode bits (document sheets)
    drv::SelfDMode working;  // what the pages edit
    drv::SelfDMode saved;    // as the sheet opened
    std::array<PageEntry, kMaxPages> pages{};
    std::size_t page_count = 0;
    std::u16string help_file_name;
    std::u16string help_path;  // empty when the driver directory cannot be read
    platform::sheet::HostCallback callback = nullptr;
    platform::sheet::SheetHandle host_sheet = 0;
    ItemTables tables;
    std::intptr_t result = 0;  // what the sheet reported
    PageSettingState page_setting;  // rebuilt each time the Page Setting page opens
    SheetContext* self_end = nullptr;
};

// Builds the context of a document sheet (document given) or a device sheet; nullptr when
// neither header is given, there is no memory, or a table fails (its message is shown).
SheetContext* CreateSheetContext(const DocumentPropertyHeader* document, const DevicePropertyHeader* device);
void DestroySheetContext(SheetContext* context);
// The context a sheet routine's user data names, or nullptr when its marks do not check.
SheetContext* QuerySheetContext(std::intptr_t handle);

}  // namespace k7::ui
