// The Custom Paper Size dialog: the width and length of a user-defined paper, each checked
// against the device's extents before it is stored.
#include "driver/common/media_table.h"
#include "driver/ui/page_common.h"
#include "driver/ui/page_procedures.h"
#include "driver/ui/page_resources.h"
#include "driver/ui/page_text.h"

#include <string>

namespace k7::ui {
namespace {

namespace dlg = platform::dialog;
using namespace custom_paper;
using drv::Field;

// Counts the decimal characters, including any minus sign. For example, 4318 gives 4, so an edit
// box takes no more characters than its maximum has.
std::int32_t Digits(std::int32_t value) { return static_cast<std::int32_t>(std::to_string(value).size()); }

// In both size arrays, index 0 is the width and index 1 the length. Each spin gets the device
// range and the stored value.
void Init(Dialog& dialog, const SheetContext& context) {
    const drv::SelfDMode& record = context.working;
    std::int32_t min[2], max[2];
    drv::UduGetPaperMinSize(record, min);
    drv::UduGetPaperMaxSize(record, max);
    dialog.LimitText(kWidthEdit, Digits(max[0]));
    dialog.SetSpin(kWidthSpin, min[0], max[0], record.Get(Field::CustomWidth));
    dialog.LimitText(kHeightEdit, Digits(max[1]));
    dialog.SetSpin(kHeightSpin, min[1], max[1], record.Get(Field::CustomLength));
    // Without permission only the two edit boxes are disabled; the spins are not touched here.
    if (!context.permission) {
        dialog.Enable(kWidthEdit, false);
        dialog.Enable(kHeightEdit, false);
    }
}

// The width is stored as soon as it is accepted, even when the length is then refused.
void Ok(Dialog& dialog, SheetContext& context) {
    drv::SelfDMode& record = context.working;
    std::int32_t min[2], max[2];
    drv::UduGetPaperMinSize(record, min);
    drv::UduGetPaperMaxSize(record, max);
    const std::int32_t width = ReadNumber(dialog, kWidthEdit);
    // The bounds are inclusive. With min 900 and max 4318, both 900 and 4318 are accepted, while
    // 899 is refused.
    if (width < min[0] || width > max[0]) {
        ShowRangeError(dialog, context, kWidthEdit, FillRange(RtuLoadString(kCustomWidthErrorString), min[0], max[0]));
        // Returning without End keeps the dialog open, so the user can correct the refused field.
        return;
    }
    record.Set(Field::CustomWidth, width);
    const std::int32_t length = ReadNumber(dialog, kHeightEdit);
    if (length < min[1] || length > max[1]) {
        ShowRangeError(dialog, context, kHeightEdit,
                       FillRange(RtuLoadString(kCustomHeightErrorString), min[1], max[1]));
        return;
    }
    record.Set(Field::CustomLength, length);
    // The sheet is marked changed and the dialog closed with OK only after both values pass.
    MarkChanged(dialog);
    dialog.End(dlg::kIdOk);
}

}  // namespace

std::intptr_t CustomPaperProc(Dialog& dialog, Message message, std::intptr_t a, std::intptr_t b) {
    // On the init message, a is stored as user data before ContextOf reads it. Any message that
    // finds no context returns 0, unhandled.
    if (message == Message::kInit) dialog.SetUserData(a);
    SheetContext* context = ContextOf(dialog);
    if (!context) return 0;
    switch (message) {
    case Message::kInit: Init(dialog, *context); return 1;
    case Message::kCommand:
        if (b != dlg::kClicked) return 0;
        if (a == dlg::kIdOk) Ok(dialog, *context);
        if (a == dlg::kIdCancel) dialog.End(dlg::kIdCancel);
        // A click on any other button is still reported handled, with no action.
        return 1;
    case Message::kHelp:
    case Message::kContextMenu:
        // Help and context-menu messages both pass the control id in a through kHelpMap.
        ShowContextHelp(dialog, *context, message, static_cast<std::int32_t>(a), kHelpMap);
        return 1;
    default: return 0;
    }
}

}  // namespace k7::ui
