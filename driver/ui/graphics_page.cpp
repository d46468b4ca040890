// The Graphics page: the dithering with its preview, mirror image printing, and the print
// surface choices when its template carries them.
#include "driver/ui/module_instance.h"
#include "driver/ui/page_common.h"
#include "driver/ui/page_images.h"
#include "driver/ui/page_procedures.h"
#include "driver/ui/page_resources.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace k7::ui {
namespace {

namespace dlg = platform::dialog;
using namespace graphics;
using drv::Field;

// The dithering radio buttons in the order of their values 0 to 3, with their previews.
struct DitherChoice {
    std::int32_t radio;
    std::int32_t bitmap;
};
// Each entry's position in this array is the dithering value itself: KillActive stores the index
// as GraphicsDither and Init checks the radio at that index, so reordering the entries changes
// what is saved.
constexpr DitherChoice kDithers[] = {
    {kNone, kDitherNoneBitmap},
    {kCoarse, kDitherCoarseBitmap},
    {kFine, kDitherFineBitmap},
    {kLineArt, kDitherLineArtBitmap},
};

// The print-surface radio buttons for DitherMode 0 to 3; the last two choose a surface
// without the lists.
constexpr std::array<std::int32_t, 4> kSurfaces = {kSurface0, kSurface1, kSurface2, kSurface3};

// The value (index) of the checked radio button of a row, or -1.
template <typename Row, typename Radio>
std::int32_t CheckedIndex(const Dialog& dialog, const Row& row, Radio radio) {
    // Walks the row in order and returns the first checked entry, so when several are checked the
    // lowest index wins; the radio projection lets one loop serve both the struct table and the
    // plain array of ids.
    for (std::size_t i = 0; i < std::size(row); ++i) {
        if (dialog.Checked(radio(row[i]))) return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t CheckedDither(const Dialog& dialog) {
    return CheckedIndex(dialog, kDithers, [](const DitherChoice& c) { return c.radio; });
}

std::int32_t CheckedSurface(const Dialog& dialog) {
    return CheckedIndex(dialog, kSurfaces, [](std::int32_t radio) { return radio; });
}

void UpdateSurfaceControls(Dialog& dialog) {
    const std::int32_t surface = CheckedSurface(dialog);
    // With no surface checked, the enabled state of the lists is left as it was.
    if (surface < 0) return;
    // Surfaces 0 and 1 use the lists and 2 and 3 do not; for example, surface 2 gives lists false
    // and disables list 2010 and control 1003.
    const bool lists = surface < 2;
    dialog.Enable(kList2010, lists);
    dialog.Enable(kControl1003, lists);
    // List 2013 is disabled whatever surface is chosen.
    dialog.Enable(kList2013, false);
}

void Init(Dialog& dialog, const SheetContext& context) {
    const drv::SelfDMode& record = context.working;
    // Surfaces 2 and 3 are disabled before the stored mode is checked, so a stored mode of 2 or 3
    // still shows checked but cannot be chosen again by clicking.
    dialog.Enable(kSurface2, false);
    dialog.Enable(kSurface3, false);
    // A mode outside 0 to 3 checks nothing, so the row stays unchecked and KillActive leaves
    // DitherMode as stored.
    const std::int32_t mode = record.Get(Field::DitherMode);
    if (mode >= 0 && mode < static_cast<std::int32_t>(kSurfaces.size()))
        dialog.Check(kSurfaces[static_cast<std::size_t>(mode)], true);
    // This runs after the surface radio is checked so that the lists' enabled state matches the
    // loaded mode.
    UpdateSurfaceControls(dialog);
    const std::int32_t dither = record.Get(Field::GraphicsDither);
    if (dither >= 0 && dither < static_cast<std::int32_t>(std::size(kDithers)))
        dialog.Check(kDithers[static_cast<std::size_t>(dither)].radio, true);
    dialog.Check(kMirror, record.Get(Field::BytePosMode) != 0);
    // Control 1003 is hidden here, although UpdateSurfaceControls still enables and disables it.
    dialog.Show(kControl1003, false);
    // Without permission, every control named in the help map is disabled.
    if (!context.permission) DisableHelpMap(dialog, kHelpMap);
}

// The preview shows the selected dithering's bitmap at its own size in the top-left corner;
// without a selection or a bitmap it stays as it was.
void DrawPreview(const Dialog& dialog, dlg::Canvas& canvas) {
    const std::int32_t dither = CheckedDither(dialog);
    if (dither < 0) return;
    // Draws nothing when the bitmap does not load, so the preview keeps its previous content.
    if (auto bitmap = RtuLoadBitmap(kDithers[static_cast<std::size_t>(dither)].bitmap)) canvas.DrawImage(*bitmap, 0, 0);
}

bool IsDither(std::int32_t control) {
    return std::any_of(std::begin(kDithers), std::end(kDithers),
                       [control](const DitherChoice& c) { return c.radio == control; });
}

bool IsSurface(std::int32_t control) {
    return std::find(kSurfaces.begin(), kSurfaces.end(), control) != kSurfaces.end();
}

void Command(Dialog& dialog, std::int32_t control, std::intptr_t notification) {
    if (notification == dlg::kClicked && IsDither(control)) {
        MarkChanged(dialog);
        // Redrawing the preview control leads to a kDrawItem message, which GraphicsProc passes to
        // DrawPreview with the newly checked dithering.
        dialog.Redraw(kPreview);
    } else if (notification == dlg::kClicked && IsSurface(control)) {
        MarkChanged(dialog);
        UpdateSurfaceControls(dialog);
    } else if (notification == dlg::kClicked && control == kMirror) {
        MarkChanged(dialog);
    } else if (notification == dlg::kClicked && control == kVersion) {
        // The About box runs modally from the module's own resources and does not mark the page
        // changed.
        dialog.RunModal(RtuGetDlgInst(), kAboutTemplate, &AboutProc, 0);
    } else if (notification == dlg::kSelectionChanged &&
               (control == kCustomSize || control == kList2010 || control == kList2013)) {
        MarkChanged(dialog);
    }
}

// Leaving the page always succeeds.
void KillActive(const Dialog& dialog, SheetContext& context) {
    drv::SelfDMode& record = context.working;
    // ResolutionIndex is reset to 0 each time the page is left.
    record.Set(Field::ResolutionIndex, 0);
    if (const std::int32_t dither = CheckedDither(dialog); dither >= 0) {
        record.Set(Field::GraphicsDither, dither);
        // The same index is written as both the graphics and the bitmap dithering.
        record.Set(Field::BitmapDither, dither);
    }
    record.Set(Field::BytePosMode, dialog.Checked(kMirror) ? 1 : 0);
    // DitherMode is written only when a surface radio is checked, so a stored value outside 0 to 3
    // survives.
    if (const std::int32_t surface = CheckedSurface(dialog); surface >= 0) record.Set(Field::DitherMode, surface);
    // Runs after all fields are set so that the common area is built from the page's final values.
    drv::UdcUpdateCmnDModeArea(record, context.printer, context.printer_name);
}

}  // namespace

std::intptr_t GraphicsProc(Dialog& dialog, Message message, std::intptr_t a, std::intptr_t b) {
    // The user slot must be set before ContextOf reads it; messages that arrive before kInit find
    // no context and return 0.
    if (message == Message::kInit) dialog.SetUserData(a);
    SheetContext* context = ContextOf(dialog);
    if (!context) return 0;
    switch (message) {
    case Message::kInit: Init(dialog, *context); return 1;
    case Message::kCommand: Command(dialog, static_cast<std::int32_t>(a), b); return 0;
    case Message::kNotify:
        // KillActive and Apply are tested separately, and each uses the same working record in the
        // context.
        if (a == dlg::kKillActive) KillActive(dialog, *context);
        if (a == dlg::kApply) ApplySheet(*context);
        return 0;
    case Message::kDrawItem:
        // b carries the canvas pointer; a zero b draws nothing but still reports the item as
        // handled.
        if (a == kPreview && b != 0) DrawPreview(dialog, *reinterpret_cast<dlg::Canvas*>(b));
        return 1;
    case Message::kHelp:
    case Message::kContextMenu:
        ShowContextHelp(dialog, *context, message, static_cast<std::int32_t>(a), kHelpMap);
        return 1;
    }
    return 0;
}

}  // namespace k7::ui
