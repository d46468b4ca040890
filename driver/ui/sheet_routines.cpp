// The document and device sheet routines: initialise, information header, destroy and set
// result, each on a context that must pass its self check.
#include "driver/ui/sheet_routines.h"

#include "driver/common/printer_data.h"
#include "driver/ui/entry_points.h"
#include "driver/ui/module_instance.h"
#include "driver/ui/sheet_context.h"
#include "driver/ddi/engine/engine.h"
#include "platform/devmode_broadcast.h"
#include "platform/message_box.h"

#include <algorithm>
#include <span>

namespace k7::ui {
namespace {

namespace sheet = platform::sheet;

constexpr int kHeaderConvertMode = 14;

// Dialog pages become property pages of the platform from the 5.1 system on (or when they
// ask for page flags); before it, and for tree pages, the host builds them from the page's
// common-UI header.
bool HostPages(SheetContext& context) {
    const bool common_host = drv::RtcGetOSVersion() < 104;
    for (std::size_t i = 0; i < context.page_count; ++i) {
        PageEntry& page = context.pages[i];
        sheet::PageHandle handle = 0;
        if (page.kind != kDialogPage || (page.flags == 0 && common_host)) {
            handle = context.callback(context.host_sheet, sheet::kAddCommonPage,
                                      reinterpret_cast<std::intptr_t>(&page.header), 0);
        } else {
            sheet::PropertyPage spec;
            spec.flags = ((page.flags & kPageFlagHelp) ? sheet::kPageHasHelp : 0) |
                         ((page.flags & kPageFlagIconById) ? sheet::kPageIconById : 0);
            spec.instance = (page.flags & kPageFlagOwnInstance) ? page.instance : RtuGetDlgInst();
            spec.template_id = page.template_id;
            spec.icon_id = page.icon_id;
            spec.param = reinterpret_cast<std::intptr_t>(&context);
            spec.procedure = page.procedure;
            sheet::PageHandle made = sheet::CreatePropertyPage(spec);
            if (made) handle = context.callback(context.host_sheet, sheet::kAddPageHandle, made, 0);
            if (made && !handle) sheet::DestroyPropertyPage(made);
        }
        page.handle = handle;
        if (!handle) return false;
    }
    return true;
}

std::int32_t Initialise(sheet::SheetInfo& info, SheetContext* context) {
    if (!context) return -1;
    context->callback = info.callback;
    context->host_sheet = info.sheet;
    if (!info.callback || !HostPages(*context)) {
        DestroySheetContext(context);
        return -1;
    }
    info.user_data = reinterpret_cast<std::intptr_t>(context);
    info.result = 0;
    return 1;
}

std::int32_t FillInfoHeader(std::intptr_t param, std::uint32_t title_id) {
    auto* header = reinterpret_cast<sheet::InfoHeader*>(param);
    if (!header) return -1;
    header->flags = sheet::kInfoNoApplyNow | sheet::kInfoPropertyTitle;
    header->title = title_id ? nullptr : u"";
    header->title_id = title_id;
    header->instance = RtuGetDlgInst();
    header->icon_id = kSheetIcon;
    return 1;
}

const sheet::SetResultInfo* ResultOf(std::intptr_t param) { return reinterpret_cast<const sheet::SetResultInfo*>(param); }

// The caller's output gets the working record's device mode, its public part rebuilt first.
void CopyToCaller(SheetContext& context, DocumentPropertyHeader& header) {
    drv::UdcUpdateCmnDModeArea(context.working, context.printer, context.printer_name);
    std::copy_n(context.working.bytes.begin(), drv::kDevModeSize, header.output);
}

std::int32_t DocumentSetResult(SheetContext& context, DocumentPropertyHeader& header, std::intptr_t param) {
    const sheet::SetResultInfo* reported = ResultOf(param);
    if (!reported) return -1;
    if (header.output && header.output_capacity >= drv::kDevModeSize && reported->result == sheet::kResultOk &&
        (header.mode & (kModeUpdate | kModeCopy)))
        CopyToCaller(context, header);
    context.result = reported->result;
    return 1;
}

// Says why the printer's settings were not stored; the last error stays for the caller.
void ShowStoreFailure(const SheetContext& context) {
    platform::MessageBoxRequest request;
    request.caption = context.printer_name;
    request.text = ddi::GetLastError() == ddi::kErrorAccessDenied
                       ? u"The printer's settings could not be stored: you have no permission to change them "
                         u"(only root and the lpadmin group can)."
                       : u"The printer's settings could not be stored: the printer's data could not be written.";
    request.icon = platform::MessageIcon::kError;
    request.foreground = true;
    platform::ShowMessageBox(request);
}

// OK stores the extended part whatever the user's permission, and tells every listening
// program that the printer's settings changed; a store that fails is shown and leaves its
// last error set.
std::int32_t DeviceSetResult(SheetContext& context, std::intptr_t param) {
    const sheet::SetResultInfo* reported = ResultOf(param);
    if (!reported) return -1;
    if (reported->result == sheet::kResultOk) {
        drv::UdcUpdateCmnDModeArea(context.working, context.printer, context.printer_name);
        if (drv::RtcWriteRegSelfDMode(context.working, context.printer, context.printer_name))
            platform::BroadcastDevModeChange(context.printer_name);
        else
            ShowStoreFailure(context);
    }
    context.result = reported->result;
    return 1;
}

// Reasons 1 to 3 on the context of the user data; -1 for another reason or a context that
// fails its self check.
template <typename SetResult>
std::int32_t LaterReason(sheet::SheetInfo& info, std::intptr_t param, std::uint32_t title_id, SetResult set_result) {
    SheetContext* context = QuerySheetContext(info.user_data);
    if (!context) return -1;
    switch (info.reason) {
    case sheet::kReasonGetInfoHeader: return FillInfoHeader(param, title_id);
    case sheet::kReasonDestroy:
        DestroySheetContext(context);
        info.user_data = 0;
        return 1;
    case sheet::kReasonSetResult: return set_result(*context, param);
    default: return -1;
    }
}

bool WellFormed(const sheet::SheetInfo* info) { return !info || info->size == sizeof(sheet::SheetInfo); }

}  // namespace

std::int32_t DocumentHeaderWithoutSheet(DocumentPropertyHeader& header) {
    header.output_size = static_cast<std::int32_t>(drv::kDevModeSize);
    if (header.mode == 0 || !header.output) return static_cast<std::int32_t>(drv::kDevModeSize);
    if (header.mode & (kModeUpdate | kModeCopy)) {
        // An output with no room would be reported as filled.
        if (header.output_capacity == 0) return 0;
        std::span<const std::uint8_t> input;
        if (header.input) input = {header.input, header.input_size};
        std::u16string_view name = header.device_name ? std::u16string_view(header.device_name) : std::u16string_view();
        if (!drv::CfcConvertSelfDMode({header.output, header.output_capacity}, input, header.printer, name, 0,
                                      drv::kConvertCopyDevMode | drv::kConvertMerge, kHeaderConvertMode))
            return 0;
    }
    return 1;
}

}  // namespace k7::ui

using namespace k7::ui;
namespace sheet = k7::platform::sheet;

K7_UI_EXPORT std::int32_t DrvDocumentPropertySheets(sheet::SheetInfo* info, std::intptr_t param) {
    if (!WellFormed(info)) return -1;
    auto* header = reinterpret_cast<DocumentPropertyHeader*>(info ? info->init_param : param);
    if (!header || header->size != sizeof(DocumentPropertyHeader)) return -1;
    if (!info) return DocumentHeaderWithoutSheet(*header);
    if (info->reason == sheet::kReasonInit) return Initialise(*info, CreateSheetContext(header, nullptr));
    return LaterReason(*info, param, 0, [header](SheetContext& context, std::intptr_t p) {
        return DocumentSetResult(context, *header, p);
    });
}

K7_UI_EXPORT std::int32_t DrvDevicePropertySheets(sheet::SheetInfo* info, std::intptr_t param) {
    if (!info || !WellFormed(info)) return -1;
    auto* header = reinterpret_cast<const DevicePropertyHeader*>(info->init_param);
    if (!header || header->size != sizeof(DevicePropertyHeader)) return -1;
    if (info->reason == sheet::kReasonInit) return Initialise(*info, CreateSheetContext(nullptr, header));
    return LaterReason(*info, param, kDeviceSheetTitle, DeviceSetResult);
}
