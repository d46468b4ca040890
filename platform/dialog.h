// Dialogs and property pages as their procedures see them: controls named by identifier, the
// messages a procedure receives, images for icons and owner-drawn controls, and the help map
// a dialog hands the help viewer. A windowing host implements Dialog; procedures stay free of
// any toolkit.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace k7::platform::dialog {

// What a procedure is told. a and b carry:
//   kInit         a: the parameter the dialog or page was created with
//   kCommand      a: the control, b: its notification (kClicked, kSelectionChanged, kEditChanged)
//   kNotify       a: a page notification (kSetActive ... kReset)
//   kDrawItem     a: the owner-drawn control, b: a Canvas* to draw on
//   kHelp         a: the control the user asked help for
//   kContextMenu  a: the control under the pointer
enum class Message : std::uint8_t { kInit, kCommand, kNotify, kDrawItem, kHelp, kContextMenu };

// Command notifications; only the user's own actions are reported, not changes the
// procedure makes itself.
inline constexpr std::intptr_t kClicked = 0;
inline constexpr std::intptr_t kSelectionChanged = 1;
inline constexpr std::intptr_t kEditChanged = 2;

// Page notifications. The answer to kKillActive is non-zero to keep the page active.
inline constexpr std::intptr_t kSetActive = -200;
inline constexpr std::intptr_t kKillActive = -201;
inline constexpr std::intptr_t kApply = -202;
inline constexpr std::intptr_t kReset = -203;

// Buttons every dialog template numbers alike.
inline constexpr std::int32_t kIdOk = 1;
inline constexpr std::int32_t kIdCancel = 2;

// Commands of the help viewer.
inline constexpr std::int32_t kHelpContextMenu = 10;
inline constexpr std::int32_t kHelpOnControl = 12;

// One entry of a help map: a control and its help topic. Maps end with {0, 0}.
struct HelpEntry {
    std::int32_t control;
    std::int32_t topic;
};

// A picture: width x height pixels, row by row, each 0xAARRGGBB.
struct Image {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;
};

// What an owner-drawn control is drawn on.
class Canvas {
public:
    virtual ~Canvas() = default;
    // Copies the image at its own size with its top-left corner at (x, y).
    virtual void DrawImage(const Image& image, std::int32_t x, std::int32_t y) = 0;
};

enum class Key : std::uint8_t { kShift, kControl };

class Dialog;
// A dialog's procedure: the answer to the message (0 when it has none).
using DialogProcedure = std::intptr_t (*)(Dialog& dialog, Message message, std::intptr_t a, std::intptr_t b);

// A dialog or page built from a template. Operations on a control the template lacks do
// nothing and queries about it answer empty, unchecked, -1 or false.
class Dialog {
public:
    virtual ~Dialog() = default;

    // The slot the procedure keeps its own data in; 0 until set.
    virtual std::intptr_t UserData() const = 0;
    virtual void SetUserData(std::intptr_t data) = 0;
    // The window that owns message boxes and dialogs opened from here.
    virtual const void* Window() const = 0;

    virtual bool HasControl(std::int32_t id) const = 0;
    virtual std::u16string Text(std::int32_t id) const = 0;
    virtual void SetText(std::int32_t id, std::u16string_view text) = 0;
    // An edit takes at most this many characters.
    virtual void LimitText(std::int32_t id, std::int32_t chars) = 0;
    virtual bool Checked(std::int32_t id) const = 0;
    // Checking a radio button clears the others of its group.
    virtual void Check(std::int32_t id, bool checked) = 0;
    virtual void Enable(std::int32_t id, bool enabled) = 0;
    virtual void Show(std::int32_t id, bool shown) = 0;
    virtual bool Shown(std::int32_t id) const = 0;

    // Drop-down lists.
    virtual void ResetList(std::int32_t id) = 0;
    virtual void AddListItem(std::int32_t id, std::u16string_view text) = 0;
    virtual std::int32_t ListCount(std::int32_t id) const = 0;
    // -1 when nothing is selected.
    virtual std::int32_t ListSelection(std::int32_t id) const = 0;
    virtual void SelectListItem(std::int32_t id, std::int32_t index) = 0;

    // A spin control: its range and its position, which is kept within the range and
    // written into its buddy edit as decimal text.
    virtual void SetSpin(std::int32_t id, std::int32_t low, std::int32_t high, std::int32_t position) = 0;
    // The icon or picture a static control shows.
    virtual void SetImage(std::int32_t id, const Image& image) = 0;
    // Has an owner-drawn control drawn again (the procedure gets kDrawItem).
    virtual void Redraw(std::int32_t id) = 0;
    virtual void Focus(std::int32_t id) = 0;

    // Tells the sheet that holds this page that the user changed something.
    virtual void NotifyChanged() = 0;
    // Closes a modal dialog with a result.
    virtual void End(std::intptr_t result) = 0;
    // Runs a dialog of a template of the library `instance`, owned by this one, with its
    // procedure and parameter; the result it ended with, or -1 when it could not be shown.
    virtual std::intptr_t RunModal(const void* instance, std::int32_t template_id, DialogProcedure procedure,
                                   std::intptr_t param) = 0;
    virtual bool KeyDown(Key key) const = 0;
    // Opens a help file with a command for a control, with the map of topics of this dialog.
    virtual void ShowHelp(std::u16string_view file, std::int32_t command, std::int32_t control,
                          std::span<const HelpEntry> map) = 0;
};

}  // namespace k7::platform::dialog
