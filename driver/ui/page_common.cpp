// Helpers shared by the pages and dialogs of a sheet.
#include "driver/ui/page_common.h"

#include "driver/common/selfdmode.h"
#include "driver/ui/page_text.h"
#include "platform/message_box.h"

namespace k7::ui {
namespace {

// The page-changed message exists from the 5.0 system on.
constexpr int kFirstSystemWithPageChanged = 103;
// Edits are read into a buffer of 260 characters with its 0.
constexpr std::size_t kEditReadChars = 259;

}  // namespace

// Looks up the context through the value kept in the dialog's user slot, which a page's kInit
// sets.
SheetContext* ContextOf(const Dialog& dialog) { return QuerySheetContext(dialog.UserData()); }

void MarkChanged(Dialog& dialog) {
    // Systems that report a version below 103 are not told of the change at all.
    if (drv::RtcGetOSVersion() >= kFirstSystemWithPageChanged) dialog.NotifyChanged();
}

void DisableHelpMap(Dialog& dialog, std::span<const HelpEntry> map) {
    for (const HelpEntry& entry : map) {
        // The map ends at the first entry whose control is 0, and any entries after it are
        // ignored.
        if (entry.control == 0) break;
        dialog.Enable(entry.control, false);
    }
}

void ShowContextHelp(Dialog& dialog, const SheetContext& context, platform::dialog::Message message,
                     std::int32_t control, std::span<const HelpEntry> map) {
    // kHelp asks for help on the control; any other message, such as kContextMenu, asks for the
    // context-menu help.
    const std::int32_t command = message == platform::dialog::Message::kHelp ? platform::dialog::kHelpOnControl
                                                                              : platform::dialog::kHelpContextMenu;
    dialog.ShowHelp(context.help_path, command, control, map);
}

void ShowRangeError(Dialog& dialog, const SheetContext& context, std::int32_t control, const std::u16string& text) {
    platform::MessageBoxRequest request;
    request.owner = dialog.Window();
    request.caption = context.printer_name;
    request.text = text;
    request.icon = platform::MessageIcon::kError;
    request.foreground = true;
    platform::ShowMessageBox(request);
    // Focus is moved to the edit after the box is shown, so the user can correct the value.
    dialog.Focus(control);
}

void ApplySheet(const SheetContext& context) {
    // Nothing is reported without a callback or without pages; otherwise the result is sent for
    // the first page's handle only.
    if (!context.callback || context.page_count == 0) return;
    context.callback(context.host_sheet, platform::sheet::kSetResult, context.pages[0].handle,
                     platform::sheet::kResultOk);
}

std::int32_t ReadNumber(const Dialog& dialog, std::int32_t control) {
    const std::u16string text = dialog.Text(control);
    // Only the first 259 characters are parsed, which matches the read buffer of 260 with its 0.
    return RtcStrtolW(std::u16string_view(text).substr(0, kEditReadChars));
}

}  // namespace k7::ui
