// Building and destroying a sheet's context: caller, kind, permission, settings, pages, help
// file and the pages' common-UI records.
#include "driver/ui/sheet_context.h"

#include "driver/common/media_table.h"
#include "driver/common/printer_data.h"
#include "driver/ui/module_instance.h"
#include "driver/ui/page_procedures.h"
#include "driver/ui/ui_text.h"
#include "platform/message_box.h"
#include "platform/printer.h"
#include "platform/process_image.h"

#include <algorithm>
#include <new>
#include <span>

namespace k7::ui {
namespace {

namespace sheet = platform::sheet;

// One row per page a sheet gets; SetPages copies the rows into the context's page entries.
struct PageSpec {
    std::int32_t kind;
    std::int32_t template_id;
    platform::dialog::DialogProcedure procedure;
};

constexpr PageSpec kDocumentPages[] = {{kDialogPage, kPageSettingTemplate, &PageSettingProc},
                                       {kDialogPage, kGraphicsTemplate, &GraphicsProc}};
// The device sheet's one page has no template: it exists so that the sheet can close with OK.
constexpr PageSpec kDevicePages[] = {{kDialogPage, 0, nullptr}};
// SetPages indexes context.pages by page_count++, so each table must fit in the kMaxPages entries.
static_assert(std::size(kDocumentPages) <= kMaxPages && std::size(kDevicePages) <= kMaxPages);

// Conversion modes of the contexts' settings records.
constexpr int kDocumentConvertMode = 11;
constexpr int kDeviceConvertMode = 12;

std::u16string CutName(std::u16string_view name) {
    // Keeps at most kSheetPrinterNameChars - 1 characters (259), leaving room for the 0. A shorter
    // name is kept whole.
    return std::u16string(name.substr(0, kSheetPrinterNameChars - 1));
}

std::u16string PrinterName(const char16_t* given, platform::Printer* printer) {
    // A non-empty given name wins; otherwise the printer's own name is used, and there is none
    // without a printer.
    if (given && *given) return CutName(given);
    return printer ? CutName(printer->Info1().name) : std::u16string();
}

// Printing preferences opened by the desktop shell of the 5.0 system come as a document sheet
// whose input and output are one device mode of size 0; they are the user's defaults.
bool OpenedAsShellPreferences(const DocumentPropertyHeader& header) {
    std::u16string shell = platform::DesktopShellPath();
    // Every condition must hold: the version and driver-info checks, a known shell path equal to
    // the running executable ignoring case, one buffer for input and output, and an output size of
    // 0.
    return drv::RtcGetOSVersion() == 103 && drv::UdcQueryDriverInfo(3) == 1 && !shell.empty() &&
           SameIgnoringCase(platform::CurrentExecutablePath(), shell) && header.input == header.output &&
           header.output_size == 0;
}

SheetKind DocumentKind(const DocumentPropertyHeader& header) {
    // The advanced bit is tested first, so a mode with both bits set is an advanced document
    // sheet.
    if (header.mode & kModeAdvanced) return SheetKind::kAdvancedDocument;
    if (header.mode & kModeUserDefault) return SheetKind::kUserDefault;
    return OpenedAsShellPreferences(header) ? SheetKind::kUserDefault : SheetKind::kDocument;
}

void TakeDocument(SheetContext& context, const DocumentPropertyHeader& header) {
    context.printer = header.printer;
    context.printer_name = PrinterName(header.device_name, header.printer);
    context.kind = DocumentKind(header);
    context.permission = (header.mode & kModeNoPermission) == 0;
    context.mode = header.mode;
    std::span<const std::uint8_t> input;
    if (header.input) input = {header.input, header.input_size};
    // The record is always copied. Merging happens only when the caller gave input bytes, so an
    // input pointer with size 0 gives an empty span and no merge.
    std::uint32_t flags = drv::kConvertCopyRecord | (input.empty() ? 0 : drv::kConvertMerge);
    drv::CfcConvertSelfDMode(context.working.bytes, input, context.printer, context.printer_name, 0, flags,
                             kDocumentConvertMode);
}

void TakeDevice(SheetContext& context, const DevicePropertyHeader& header) {
    context.printer = header.printer;
    context.printer_name = PrinterName(header.printer_name, header.printer);
    context.kind = SheetKind::kDevice;
    context.permission = (header.flags & kDeviceNoPermission) == 0;
    context.mode = 0;
    // A device sheet has no caller input to merge, so only the copy flag is passed.
    drv::CfcConvertSelfDMode(context.working.bytes, {}, context.printer, context.printer_name, 0,
                             drv::kConvertCopyRecord, kDeviceConvertMode);
}

void SetPages(SheetContext& context, std::span<const PageSpec> pages) {
    for (const PageSpec& spec : pages) {
        // Appends after the entries already counted, so this is called once on a fresh context.
        PageEntry& page = context.pages[context.page_count++];
        page.kind = spec.kind;
        page.template_id = spec.template_id;
        page.procedure = spec.procedure;
    }
}

// The help file in the version folder of the printer driver directory.
std::u16string HelpPath(const SheetContext& context) {
    std::array<std::uint8_t, 2 * kSheetPrinterNameChars> directory{};
    // When the driver directory cannot be read, the help path stays empty.
    if (!drv::RtcGetPrinterInfo(context.printer, context.printer_name, directory, drv::kInfoDriverDirectoryVersion))
        return {};
    return drv::NameFromBuffer(directory) + u"/" + context.help_file_name;
}

sheet::CommonItem* AddDialogPageItem(ItemTables& tables, std::size_t page_index) {
    sheet::CommonItem* item = tables.AddItem();
    if (!item) return nullptr;
    item->level = kItemLevel;
    item->flags = kItemFlags;
    item->name = tables.AddText(kItemNameResource);
    item->option_type = nullptr;
    item->selection = kItemIcon;
    item->help_index = 0;
    // The id is the base plus the page's index: page 1 gets 101.
    item->id = static_cast<std::uint16_t>(kItemIdBase + page_index);
    return item;
}

void BuildPageHeader(SheetContext& context, PageEntry& page, sheet::CommonItem* item) {
    // The header points into this entry, the context and help_path's buffer. The entries sit in a
    // fixed array, but help_path must not change after this.
    page.dialog_page = sheet::DialogPageRecord{};
    page.dialog_page.template_id = page.template_id;
    page.dialog_page.procedure = page.procedure;
    sheet::CommonPageHeader& header = page.header;
    header = sheet::CommonPageHeader{};
    // Only non-dialog pages get the tree flag; the update flag follows the context's permission.
    header.flags = static_cast<std::uint16_t>((page.kind == kDialogPage ? 0 : sheet::kCommonTreePage) |
                                              (context.permission ? sheet::kCommonUpdatePermission : 0));
    header.instance = RtuGetDlgInst();
    header.user_data = reinterpret_cast<std::intptr_t>(&context);
    header.help_file = context.help_path.c_str();
    header.items = item;
    // A page without an item reports a count of 0.
    header.item_count = item ? 1 : 0;
    header.dialog_pages = &page.dialog_page;
    header.dialog_page_count = 1;
    header.caller_version = drv::g_DriverVersion;
}

void ShowTableError(const ItemTables& tables) {
    platform::MessageBoxRequest request;
    request.caption = kTableErrorCaption;
    request.text = TableErrorText(tables);
    request.icon = platform::MessageIcon::kError;
    request.foreground = true;
    request.beep = true;
    platform::ShowMessageBox(request);
}

// Sizes the tables by the pages, adds each dialog page's item and builds its header.
bool BuildTables(SheetContext& context) {
    // Only the first page_count entries are pages; the rest of the array is unused.
    std::span<PageEntry> pages(context.pages.data(), context.page_count);
    auto dialog_pages = static_cast<std::uint32_t>(
        std::count_if(pages.begin(), pages.end(), [](const PageEntry& p) { return p.kind == kDialogPage; }));
    ItemTables::Capacities capacities{};
    // Each table is sized by the dialog pages: the document sheet's two pages give a capacity of
    // 2.
    capacities[static_cast<std::size_t>(TableKind::kItems)] = dialog_pages;
    capacities[static_cast<std::size_t>(TableKind::kOptionTypes)] = dialog_pages;
    capacities[static_cast<std::size_t>(TableKind::kOptionParams)] = dialog_pages;
    if (!context.tables.Create(capacities)) return false;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        sheet::CommonItem* item = pages[i].kind == kDialogPage ? AddDialogPageItem(context.tables, i) : nullptr;
        // The state is checked for every page, including pages that added no item. A failure shows
        // its message and stops before that page's header is built.
        if (context.tables.State() != kTableStateOk) {
            ShowTableError(context.tables);
            return false;
        }
        BuildPageHeader(context, pages[i], item);
    }
    // The tables are marked built only after every header is in place.
    context.tables.MarkBuilt();
    return true;
}

}  // namespace

SheetContext* CreateSheetContext(const DocumentPropertyHeader* document, const DevicePropertyHeader* device) {
    // When both headers are given, the document sheet is built.
    if (!document && !device) return nullptr;
    auto* context = new (std::nothrow) SheetContext;
    // The nothrow new returns null instead of throwing when memory runs out.
    if (!context) return nullptr;
    // These three marks are what QuerySheetContext checks.
    context->self = context;
    context->size = sizeof(SheetContext);
    context->self_end = context;
    if (document) {
        TakeDocument(*context, *document);
        SetPages(*context, kDocumentPages);
    } else {
        TakeDevice(*context, *device);
        SetPages(*context, kDevicePages);
    }
    // saved keeps the settings as converted when the sheet opened, before any page edits them.
    context->saved = context->working;
    context->help_file_name = kHelpFileName;
    // Must come after help_file_name is set, which HelpPath appends, and before BuildTables, whose
    // headers point at help_path.
    context->help_path = HelpPath(*context);
    if (!BuildTables(*context)) {
        // A table failure has already shown its message; the half-built context is freed here.
        DestroySheetContext(context);
        return nullptr;
    }
    return context;
}

// Deleting a null context does nothing.
void DestroySheetContext(SheetContext* context) { delete context; }

SheetContext* QuerySheetContext(std::intptr_t handle) {
    auto* context = reinterpret_cast<SheetContext*>(handle);
    // A handle of 0 or any mismatched mark (self, size or self_end) yields nullptr.
    if (!context || context->self != context || context->size != sizeof(SheetContext) || context->self_end != context)
        return nullptr;
    return context;
}

}  // namespace k7::ui
