// The Page Setting page: medium, piece length, copies and orientation, and the print
// processor's pages-per-sheet, page order and collate choices when its template carries them.
#include "driver/common/media_table.h"
#include "driver/common/printer_data.h"
#include "driver/ddi/devmode.h"
#include "driver/ui/module_instance.h"
#include "driver/ui/page_common.h"
#include "driver/ui/page_images.h"
#include "driver/ui/page_procedures.h"
#include "driver/ui/page_resources.h"
#include "driver/ui/page_text.h"

#include <algorithm>
#include <array>
#include <string>

namespace k7::ui {
namespace {

namespace dlg = platform::dialog;
namespace dm = ddi::devmode;
using namespace page_setting;
using drv::Field;

// The name buffer is value-initialised to zeros before UduGetPaperListName fills it, and its
// data() is then passed to the list.
constexpr std::size_t kPaperNameChars = 64;
// The record keeps length values at ten times the edit's number, so three digits in the edit cover
// record lengths up to 9990.
constexpr std::int32_t kLengthEditChars = 3;
constexpr std::int32_t kCopiesEditChars = 2;
// This is compared with the DEVMODE duplex value; any other value counts as duplex.
constexpr std::int32_t kSimplex = 1;
// The option code with which a selector withholds its choice.
constexpr std::uint16_t kNotOffered = 1;

void ShowOrientationIcon(Dialog& dialog, bool portrait) {
    if (auto icon = RtuLoadIcon(portrait ? kPortraitIcon : kLandscapeIcon)) dialog.SetImage(kOrientationIcon, *icon);
}

// The upper bound is kCapsNupCount itself, so the N-up values read from caps[0..count-1] always
// stay below that index.
std::int32_t NupCount(const PageSettingState& state) {
    return std::clamp(state.caps[drv::kCapsNupCount], 0, static_cast<std::int32_t>(drv::kCapsNupCount));
}

void FillMedia(Dialog& dialog, const drv::SelfDMode& record) {
    // The list is emptied first so that a second Init does not add the papers twice.
    dialog.ResetList(kMediaList);
    for (int i = 0; i < drv::UduGetPaperListCount(record); ++i) {
        std::array<char16_t, kPaperNameChars> name{};
        drv::UduGetPaperListName(record, i, name);
        dialog.AddListItem(kMediaList, name.data());
    }
    dialog.SelectListItem(kMediaList, drv::UduGetPaperListIndex(record, record.Get(Field::PaperSize)));
}

void FillPageOrder(Dialog& dialog, SheetContext& context) {
    const drv::SelfDMode& record = context.working;
    PageSettingState& state = context.page_setting;
    // This only records the decision. HideControls does the hiding after all three Fill steps have
    // run.
    if (state.caps[drv::kCapsPageOrder] == 0 ||
        drv::OptionCode(drv::g_PPMList_POreder, record.Get(Field::PageOrderSelect)) == kNotOffered) {
        state.hide_page_order = true;
        return;
    }
    const bool reverse = record.Get(Field::ReversePageOrder) != 0;
    dialog.Check(reverse ? kPageOrderReverse : kPageOrderForward, true);
}

void FillNup(Dialog& dialog, SheetContext& context) {
    const drv::SelfDMode& record = context.working;
    PageSettingState& state = context.page_setting;
    const std::int32_t count = NupCount(state);
    // Fewer than two N-up values leave nothing to choose, so the list is hidden together with the
    // border box.
    if (count < 2 || drv::OptionCode(drv::g_PPMList_Nup, record.Get(Field::NupSelect)) == kNotOffered) {
        state.hide_nup = true;
        state.hide_border = true;
        return;
    }
    dialog.ResetList(kNupList);
    std::int32_t selected = -1;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t value = state.caps[static_cast<std::size_t>(i)];
        const std::string text = std::to_string(value);
        dialog.AddListItem(kNupList, std::u16string(text.begin(), text.end()));
        // The first caps value equal to the record's NupPages is selected. When no value matches,
        // the selection falls back to entry 0.
        if (selected < 0 && value == record.Get(Field::NupPages)) selected = i;
    }
    if (selected < 0) selected = 0;
    const bool duplex = (record.U32(dm::kFields) & dm::kFieldDuplex) != 0 && record.I16(dm::kDuplex) != kSimplex;
    // The Booklet entry goes after the N-up values, at index count. It is offered only when the
    // record's duplex field is set to something other than simplex and the processor reports
    // booklet support.
    if (duplex && state.caps[drv::kCapsBooklet] != 0) {
        const std::string_view booklet = RtuLoadString(kBookletString);
        dialog.AddListItem(kNupList, std::u16string(booklet.begin(), booklet.end()));
        if (record.Get(Field::BookletPrint) != 0) selected = count;
    }
    dialog.SelectListItem(kNupList, selected);
    // Any entry other than the first, Booklet included, shows the border box.
    if (selected != 0) {
        dialog.Check(kBorder, record.Get(Field::NupOption) != 0);
        state.border_shown = true;
    } else {
        state.hide_border = true;
    }
}

void FillCollate(Dialog& dialog, SheetContext& context) {
    const drv::SelfDMode& record = context.working;
    PageSettingState& state = context.page_setting;
    if (drv::OptionCode(drv::g_PPMList_Collate, record.Get(Field::CollateSelect)) == kNotOffered ||
        state.caps[drv::kCapsMaxCopies] < 2) {
        state.hide_collate = true;
        return;
    }
    dialog.Check(kCollate, record.Get(Field::Collate) != 0);
}

void HideControls(Dialog& dialog, PageSettingState& state) {
    struct Group {
        bool PageSettingState::*flag;
        std::array<std::int32_t, 3> controls;
    };
    // The zeros only pad the three-slot arrays and are skipped below.
    static constexpr Group kGroups[] = {
        {&PageSettingState::hide_page_order, {kPageOrderLabel, kPageOrderForward, kPageOrderReverse}},
        {&PageSettingState::hide_nup, {kNupLabel, kNupList, 0}},
        {&PageSettingState::hide_border, {kBorder, 0, 0}},
        {&PageSettingState::hide_collate, {kCollate, 0, 0}},
    };
    for (const Group& group : kGroups) {
        if (!(state.*group.flag)) continue;
        for (std::int32_t control : group.controls) {
            if (control != 0) dialog.Show(control, false);
        }
    }
    // This keeps border_shown false whenever the box is hidden, which NupChanged and
    // StorePrintProcessor rely on.
    if (state.hide_border) state.border_shown = false;
}

// The print processor's choices, each hidden when the processor or the settings do not offer it.
void FillPrintProcessor(Dialog& dialog, SheetContext& context) {
    PageSettingState& state = context.page_setting;
    // The state is reset so that flags and caps from an earlier Init of this sheet do not carry
    // over.
    state = PageSettingState{};
    if (drv::RtcGetPrintProcCaps(context.printer, context.printer_name, {}, drv::kPrintProcCapsValue, state.caps)) {
        FillPageOrder(dialog, context);
        FillNup(dialog, context);
        FillCollate(dialog, context);
    } else {
        // If the processor's capabilities cannot be read, every optional control is hidden.
        state.hide_page_order = state.hide_nup = state.hide_border = state.hide_collate = true;
    }
    HideControls(dialog, state);
}

void Init(Dialog& dialog, SheetContext& context) {
    const drv::SelfDMode& record = context.working;
    FillMedia(dialog, record);
    const bool portrait = record.Get(Field::Orientation) == drv::kPortrait;
    dialog.Check(portrait ? kPortrait : kLandscape, true);
    ShowOrientationIcon(dialog, portrait);
    dialog.LimitText(kLengthEdit, kLengthEditChars);
    // Limits and value are divided by 10 for display. For example, a record length of 300 shows as
    // 30, and KillActive multiplies by 10 again.
    dialog.SetSpin(kLengthSpin, drv::UduGetCutMinCount(record) / 10, drv::UduGetCutMaxCount(record) / 10,
                   record.Get(Field::PaperLength) / 10);
    dialog.LimitText(kCopiesEdit, kCopiesEditChars);
    dialog.SetSpin(kCopiesSpin, 1, drv::UduGetCopiesMaxCount(record), record.Get(Field::Copies));
    FillPrintProcessor(dialog, context);
    // Without context.permission, the controls in this page's help map are passed to
    // DisableHelpMap.
    if (!context.permission) DisableHelpMap(dialog, kHelpMap);
}

std::int32_t SelectedPaperCode(const Dialog& dialog, const drv::SelfDMode& record) {
    const std::int32_t index = dialog.ListSelection(kMediaList);
    // A missing or out-of-range selection gives 0, which callers read as no paper chosen.
    if (index < 0 || index >= drv::UduGetPaperListCount(record)) return 0;
    return drv::UduGetPaperListResource(record, index);
}

void OpenCustomPaper(Dialog& dialog, SheetContext& context) {
    // The context's address travels as the dialog parameter, and the Custom Paper Size procedure
    // takes its SheetContext from it.
    dialog.RunModal(RtuGetDlgInst(), kCustomPaperTemplate, &CustomPaperProc, reinterpret_cast<std::intptr_t>(&context));
}

void MediaChanged(Dialog& dialog, SheetContext& context) {
    const bool custom = SelectedPaperCode(dialog, context.working) == drv::kCustomPaperCode;
    dialog.Show(kCustomSize, custom);
    // Choosing the custom paper opens its dialog at once. Afterwards the kCustomSize button, now
    // visible, can reopen it.
    if (custom) OpenCustomPaper(dialog, context);
    MarkChanged(dialog);
}

void NupChanged(Dialog& dialog, SheetContext& context) {
    PageSettingState& state = context.page_setting;
    const std::int32_t selected = dialog.ListSelection(kNupList);
    // The box is shown and checked from the record only when it was hidden, so an earlier check
    // made by the user survives a switch between non-zero entries.
    if (selected > 0 && !state.border_shown) {
        dialog.Check(kBorder, context.working.Get(Field::NupOption) != 0);
        dialog.Show(kBorder, true);
        state.border_shown = true;
    } else if (selected == 0) {
        dialog.Show(kBorder, false);
        state.border_shown = false;
        // Going back to entry 0 clears NupOption in the working record straight away. A negative
        // selection changes nothing here.
        context.working.Set(Field::NupOption, 0);
    }
    MarkChanged(dialog);
}

void Command(Dialog& dialog, SheetContext& context, std::int32_t control, std::intptr_t notification) {
    switch (control) {
    case kCopiesEdit:
    case kLengthEdit:
        if (notification == dlg::kEditChanged) MarkChanged(dialog);
        break;
    case kCollate:
    case kBorder:
    case kPageOrderForward:
    case kPageOrderReverse:
        if (notification == dlg::kClicked) MarkChanged(dialog);
        break;
    // kList2011 only marks the page changed; its value is never stored here.
    case kList2011:
        if (notification == dlg::kSelectionChanged) MarkChanged(dialog);
        break;
    case kPortrait:
    case kLandscape:
        if (notification != dlg::kClicked) break;
        MarkChanged(dialog);
        ShowOrientationIcon(dialog, dialog.Checked(kPortrait));
        break;
    case kVersion:
        if (notification == dlg::kClicked) dialog.RunModal(RtuGetDlgInst(), kAboutTemplate, &AboutProc, 0);
        break;
    case kCustomSize:
        if (notification == dlg::kClicked) OpenCustomPaper(dialog, context);
        break;
    case kMediaList:
        if (notification == dlg::kSelectionChanged) MediaChanged(dialog, context);
        break;
    case kNupList:
        if (notification == dlg::kSelectionChanged) NupChanged(dialog, context);
        break;
    default: break;
    }
}

// The pages-per-sheet, page order and collate choices go into the record only when offered.
void StorePrintProcessor(const Dialog& dialog, SheetContext& context) {
    drv::SelfDMode& record = context.working;
    const PageSettingState& state = context.page_setting;
    if (drv::OptionCode(drv::g_PPMList_Nup, record.Get(Field::NupSelect)) != kNotOffered && !state.hide_nup) {
        const std::int32_t count = NupCount(state);
        const std::int32_t selected = dialog.ListSelection(kNupList);
        // Take caps values {1, 2, 4}, so count is 3. Index 2 stores NupPages 4 and BookletPrint 0,
        // while index 3 (Booklet) stores BookletPrint 1 and NupPages 0.
        const bool listed = selected >= 0 && selected < count;
        record.Set(Field::BookletPrint, state.caps[drv::kCapsBooklet] != 0 && selected >= count ? 1 : 0);
        record.Set(Field::NupPages, listed ? state.caps[static_cast<std::size_t>(selected)] : 0);
        // The border choice is written only while the box is visible. Entry 0 has already cleared
        // it in NupChanged.
        if (selected > 0 && state.border_shown) record.Set(Field::NupOption, dialog.Checked(kBorder) ? 1 : 0);
    }
    if (drv::OptionCode(drv::g_PPMList_POreder, record.Get(Field::PageOrderSelect)) != kNotOffered &&
        !state.hide_page_order)
        record.Set(Field::ReversePageOrder, dialog.Checked(kPageOrderForward) ? 0 : 1);
    if (drv::OptionCode(drv::g_PPMList_Collate, record.Get(Field::CollateSelect)) != kNotOffered &&
        !state.hide_collate)
        record.Set(Field::Collate, dialog.Checked(kCollate) ? 1 : 0);
}

// Copies first, then the length; a value out of range keeps the page with its message.
// Answers non-zero to keep the page active.
std::intptr_t KillActive(Dialog& dialog, SheetContext& context) {
    drv::SelfDMode& record = context.working;
    const std::int32_t max_copies = drv::UduGetCopiesMaxCount(record);
    const std::int32_t copies = ReadNumber(dialog, kCopiesEdit);
    if (copies < 1 || copies > max_copies) {
        ShowRangeError(dialog, context, kCopiesEdit, FillRange(RtuLoadString(kCopiesErrorString), 1, max_copies));
        return 1;
    }
    const std::int32_t min_cut = drv::UduGetCutMinCount(record);
    const std::int32_t max_cut = drv::UduGetCutMaxCount(record);
    // The value is widened to 64 bits before the multiplication by 10, so a large number read from
    // the edit cannot overflow.
    const std::int64_t length = std::int64_t{ReadNumber(dialog, kLengthEdit)} * 10;
    if (length < min_cut || length > max_cut) {
        ShowRangeError(dialog, context, kLengthEdit,
                       FillRange(RtuLoadString(kLengthErrorString), min_cut / 10, max_cut / 10));
        return 1;
    }
    // Without a selection the medium stays as it was: the record keeps a code of the table.
    if (const std::int32_t code = SelectedPaperCode(dialog, record); code != 0) record.Set(Field::PaperSize, code);
    record.Set(Field::Orientation, dialog.Checked(kPortrait) ? drv::kPortrait : drv::kLandscape);
    record.Set(Field::Copies, copies);
    record.Set(Field::PaperLength, static_cast<std::int32_t>(length));
    StorePrintProcessor(dialog, context);
    // This runs after every field is set, so the common DEVMODE area is updated from the complete
    // record.
    drv::UdcUpdateCmnDModeArea(record, context.printer, context.printer_name);
    return 0;
}

}  // namespace

std::intptr_t PageSettingProc(Dialog& dialog, Message message, std::intptr_t a, std::intptr_t b) {
    // For kInit, a carries the SheetContext pointer. It must be stored before ContextOf reads it,
    // and every later message depends on it.
    if (message == Message::kInit) dialog.SetUserData(a);
    SheetContext* context = ContextOf(dialog);
    if (!context) return 0;
    switch (message) {
    case Message::kInit: Init(dialog, *context); return 1;
    case Message::kCommand: Command(dialog, *context, static_cast<std::int32_t>(a), b); return 0;
    case Message::kNotify:
        // The non-zero answer from KillActive keeps the page active and its error shown.
        if (a == dlg::kKillActive) return KillActive(dialog, *context);
        if (a == dlg::kApply) ApplySheet(*context);
        return 0;
    case Message::kHelp:
    case Message::kContextMenu:
        ShowContextHelp(dialog, *context, message, static_cast<std::int32_t>(a), kHelpMap);
        return 1;
    case Message::kDrawItem: return 0;
    }
    return 0;
}

}  // namespace k7::ui
