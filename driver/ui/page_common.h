// What the pages and dialogs of a sheet share: their context, telling the sheet of a change,
// the permission rule, context help, range messages and applying the sheet.
#pragma once

#include "driver/ui/sheet_context.h"
#include "platform/dialog.h"

#include <cstdint>
#include <span>
#include <string>

namespace k7::ui {

using platform::dialog::Dialog;
using platform::dialog::HelpEntry;

// The context a page or dialog keeps in its user slot; nullptr when it does not check.
SheetContext* ContextOf(const Dialog& dialog);
// Marks the sheet changed; only from the 5.0 system on.
void MarkChanged(Dialog& dialog);
// Disables every control of a help map (used when the user may not change settings).
void DisableHelpMap(Dialog& dialog, std::span<const HelpEntry> map);
// Answers kHelp and kContextMenu with the sheet's help file and the dialog's help map.
void ShowContextHelp(Dialog& dialog, const SheetContext& context, platform::dialog::Message message,
                     std::int32_t control, std::span<const HelpEntry> map);
// A range message owned by the dialog, captioned with the printer name, with the error icon
// and in the foreground; then the focus goes to the offending edit.
void ShowRangeError(Dialog& dialog, const SheetContext& context, std::int32_t control, const std::u16string& text);
// Reports OK to the host for the sheet, as a page does when it is applied.
void ApplySheet(const SheetContext& context);
// Reads an edit as a number (at most 259 characters of it).
std::int32_t ReadNumber(const Dialog& dialog, std::int32_t control);

}  // namespace k7::ui
