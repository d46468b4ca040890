// A dialog without windows for the page procedures: the controls of a template by
// identifier, the user's actions as the procedure receives them, and what the procedure did
// to the window (changes reported, dialogs opened, help asked for, drawing).
#pragma once

#include "driver/ui/page_procedures.h"
#include "driver/ui/page_resources.h"
#include "driver/ui/sheet_context.h"
#include "platform/dialog.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace k7::test {

namespace dlg = platform::dialog;

// The kind decides how Click changes a control and whether Check clears the rest of a radio group.
enum class ControlKind { kStatic, kEdit, kSpin, kButton, kCheck, kRadio, kList, kGroup, kOwnerDrawn, kIcon };

// The state of one control; the Dialog overrides read and write these fields, and tests inspect
// them through Control.
struct FakeControl {
    ControlKind kind = ControlKind::kStatic;
    std::u16string text;
    std::int32_t group = 0;  // radio buttons of one group clear each other
    std::int32_t buddy = 0;  // a spin control's edit
    bool checked = false;
    bool enabled = true;
    bool shown = true;
    // Character limit set by LimitText; 0 until the procedure sets one.
    std::int32_t limit = 0;
    std::vector<std::u16string> items;
    // -1 means no selection; ResetList and an out-of-range SelectListItem put it back to -1.
    std::int32_t selection = -1;
    // Range and position set by SetSpin, with the position clamped into the range.
    std::int32_t low = 0, high = 0, position = 0;
    // Empty until SetImage is called.
    std::optional<dlg::Image> image;
};

// A dialog the procedure opened through RunModal, recorded but not run; a test can run procedure
// itself with param.
struct ModalCall {
    std::int32_t template_id;
    dlg::DialogProcedure procedure;
    std::intptr_t param;
};

// A help request as ShowHelp received it, with the control-to-topic map copied out of the span.
struct HelpCall {
    std::u16string file;
    std::int32_t command;
    std::int32_t control;
    std::vector<dlg::HelpEntry> map;
};

// A Dialog whose controls live in a map by identifier; messages go straight to the page procedure,
// and every effect on the window is recorded in the public fields.
class FakeDialog : public dlg::Dialog {
public:
    // Nothing is sent to the procedure until a test calls Init or another user-side method.
    explicit FakeDialog(dlg::DialogProcedure procedure) : procedure_(procedure) {}

    // Adding an identifier twice replaces the earlier control; returning *this lets calls be
    // chained.
    FakeDialog& Add(std::int32_t id, FakeControl control) {
        controls_[id] = std::move(control);
        return *this;
    }
    // Radio buttons left at group 0 all share that group.
    FakeDialog& Add(std::int32_t id, ControlKind kind, std::u16string text = {}, std::int32_t group = 0) {
        FakeControl c;
        c.kind = kind;
        c.text = std::move(text);
        c.group = group;
        return Add(id, c);
    }
    // The buddy is looked up only when SetSpin runs, so the edit may be added before or after the
    // spin.
    FakeDialog& AddSpin(std::int32_t id, std::int32_t buddy) {
        FakeControl c;
        c.kind = ControlKind::kSpin;
        c.buddy = buddy;
        return Add(id, c);
    }

    // The controls of the templates, as their Qt builds carry them.
    static FakeDialog PageSetting() {
        using namespace ui::page_setting;
        // Both orientation radios are in group 1, so checking one clears the other.
        FakeDialog d(&ui::PageSettingProc);
        d.Add(kMediaLabel, ControlKind::kStatic, u"&Media :").Add(kMediaList, ControlKind::kList);
        d.Add(kLengthLabel, ControlKind::kStatic, u"&Length :").Add(kLengthEdit, ControlKind::kEdit);
        d.AddSpin(kLengthSpin, kLengthEdit).Add(kLengthRange, ControlKind::kStatic, u"mm ( 8-150 )");
        d.Add(kCopiesLabel, ControlKind::kStatic, u"&Copies :").Add(kCopiesEdit, ControlKind::kEdit);
        d.AddSpin(kCopiesSpin, kCopiesEdit).Add(kCopiesRange, ControlKind::kStatic, u"( 1-10 )");
        d.Add(kOrientationGroup, ControlKind::kGroup, u"&Orientation").Add(kOrientationIcon, ControlKind::kIcon);
        d.Add(kLandscape, ControlKind::kRadio, u"Landscape", 1).Add(kPortrait, ControlKind::kRadio, u"Portrait", 1);
        d.Add(kVersion, ControlKind::kButton, u"&Version...");
        return d;
    }
    // Page Setting with the print processor's optional controls as well.
    static FakeDialog PageSettingWithOptions() {
        using namespace ui::page_setting;
        FakeDialog d = PageSetting();
        d.Add(kList2011, ControlKind::kList).Add(kNupList, ControlKind::kList).Add(kNupLabel, ControlKind::kStatic);
        // The page-order radios use group 2 so they do not clear the orientation radios of group
        // 1.
        d.Add(kPageOrderForward, ControlKind::kRadio, u"", 2).Add(kPageOrderReverse, ControlKind::kRadio, u"", 2);
        d.Add(kPageOrderLabel, ControlKind::kStatic).Add(kCollate, ControlKind::kCheck);
        d.Add(kBorder, ControlKind::kCheck).Add(kCustomSize, ControlKind::kButton);
        return d;
    }
    static FakeDialog Graphics() {
        using namespace ui::graphics;
        FakeDialog d(&ui::GraphicsProc);
        d.Add(kDitherGroup, ControlKind::kGroup, u"&Dithering").Add(kPreview, ControlKind::kOwnerDrawn);
        // The four dithering radios form group 1.
        d.Add(kNone, ControlKind::kRadio, u"None", 1).Add(kCoarse, ControlKind::kRadio, u"Coarse", 1);
        d.Add(kFine, ControlKind::kRadio, u"Fine", 1).Add(kLineArt, ControlKind::kRadio, u"Line Art", 1);
        d.Add(kMirrorGroup, ControlKind::kGroup, u"&Mirror");
        d.Add(kMirror, ControlKind::kCheck, u"Mirror Image Printing");
        d.Add(kVersion, ControlKind::kButton, u"&Version...");
        return d;
    }
    static FakeDialog GraphicsWithSurfaces() {
        using namespace ui::graphics;
        FakeDialog d = Graphics();
        for (std::int32_t radio : {kSurface0, kSurface1, kSurface2, kSurface3})
            d.Add(radio, ControlKind::kRadio, u"", 2);
        d.Add(kList2010, ControlKind::kList).Add(kList2013, ControlKind::kList).Add(kControl1003, ControlKind::kStatic);
        return d;
    }
    static FakeDialog CustomPaper() {
        using namespace ui::custom_paper;
        FakeDialog d(&ui::CustomPaperProc);
        d.Add(kWidthEdit, ControlKind::kEdit).AddSpin(kWidthSpin, kWidthEdit);
        d.Add(kHeightEdit, ControlKind::kEdit).AddSpin(kHeightSpin, kHeightEdit);
        // The custom paper dialog ends on its own buttons, so its template carries OK and Cancel.
        d.Add(dlg::kIdOk, ControlKind::kButton, u"OK").Add(dlg::kIdCancel, ControlKind::kButton, u"Cancel");
        return d;
    }
    static FakeDialog About() {
        FakeDialog d(&ui::AboutProc);
        d.Add(ui::about::kVersion, ControlKind::kStatic, u"Version").Add(ui::about::kCoreVersion, ControlKind::kStatic);
        d.Add(ui::about::kOwnerDrawnButton, ControlKind::kButton).Add(dlg::kIdOk, ControlKind::kButton, u"OK");
        return d;
    }

    // The user's side.
    std::intptr_t Send(dlg::Message message, std::intptr_t a = 0, std::intptr_t b = 0) {
        // Returns whatever the procedure returns for the message.
        return procedure_(*this, message, a, b);
    }
    std::intptr_t Init(std::intptr_t param) { return Send(dlg::Message::kInit, param); }
    // The context reaches the procedure as its address.
    std::intptr_t Init(ui::SheetContext& context) { return Init(reinterpret_cast<std::intptr_t>(&context)); }
    // A click: a radio button gets checked, a check box toggles.
    void Click(std::int32_t id) {
        // at throws std::out_of_range for an unknown identifier, unlike the Dialog overrides,
        // which ignore one; the state changes before the command is sent so the procedure reads
        // the new state, and other kinds change nothing.
        FakeControl& c = controls_.at(id);
        if (c.kind == ControlKind::kRadio) Check(id, true);
        if (c.kind == ControlKind::kCheck) c.checked = !c.checked;
        Send(dlg::Message::kCommand, id, dlg::kClicked);
    }
    void Type(std::int32_t id, std::u16string text) {
        // The text is set before the edit-changed command so the procedure reads the new text.
        controls_.at(id).text = std::move(text);
        Send(dlg::Message::kCommand, id, dlg::kEditChanged);
    }
    void Choose(std::int32_t id, std::int32_t index) {
        // The index is stored as given, without the range check of SelectListItem, so a test can
        // pick any index.
        controls_.at(id).selection = index;
        Send(dlg::Message::kCommand, id, dlg::kSelectionChanged);
    }
    std::intptr_t Notify(std::intptr_t code) { return Send(dlg::Message::kNotify, code); }
    // Returns the procedure's answer to the kill-active notification.
    std::intptr_t KillActive() { return Notify(dlg::kKillActive); }
    // What drawing an owner-drawn control puts on it.
    std::vector<std::pair<dlg::Image, std::pair<std::int32_t, std::int32_t>>> Draw(std::int32_t id) {
        // The canvas only records each image with its position.
        struct Recorder : dlg::Canvas {
            std::vector<std::pair<dlg::Image, std::pair<std::int32_t, std::int32_t>>> drawn;
            void DrawImage(const dlg::Image& image, std::int32_t x, std::int32_t y) override {
                drawn.push_back({image, {x, y}});
            }
        } canvas;
        // The pointer becomes the Canvas base before it becomes an integer, so converting the
        // integer back to a Canvas pointer gives a valid one.
        Send(dlg::Message::kDrawItem, id, reinterpret_cast<std::intptr_t>(static_cast<dlg::Canvas*>(&canvas)));
        return canvas.drawn;
    }

    const FakeControl& Control(std::int32_t id) const { return controls_.at(id); }
    const std::map<std::int32_t, FakeControl>& Controls() const { return controls_; }

    // What the procedure did to the window.
    int changes = 0;
    // Dialogs opened, help requests, redrawn identifiers in order, the result given to End, the
    // last focused control and the keys held down, each as the procedure caused or reads them.
    std::vector<ModalCall> modals;
    std::vector<HelpCall> helps;
    std::vector<std::int32_t> redraws;
    // Empty until the procedure calls End.
    std::optional<std::intptr_t> ended;
    std::optional<std::int32_t> focus;
    // Keys a test holds down; KeyDown reports exactly these.
    std::set<dlg::Key> keys_down;
    // How a dialog opened from here ends; it is not run.
    std::intptr_t modal_result = dlg::kIdCancel;

    // dlg::Dialog
    std::intptr_t UserData() const override { return user_data_; }
    // User data stays 0 until the procedure sets it.
    void SetUserData(std::intptr_t data) override { user_data_ = data; }
    // The fake's own address serves as its window.
    const void* Window() const override { return this; }
    bool HasControl(std::int32_t id) const override { return controls_.count(id) != 0; }
    // An unknown identifier reads as an empty text, and the setters below ignore one.
    std::u16string Text(std::int32_t id) const override {
        auto c = controls_.find(id);
        return c == controls_.end() ? std::u16string() : c->second.text;
    }
    void SetText(std::int32_t id, std::u16string_view text) override {
        if (FakeControl* c = Find(id)) c->text = text;
    }
    void LimitText(std::int32_t id, std::int32_t chars) override {
        if (FakeControl* c = Find(id)) c->limit = chars;
    }
    bool Checked(std::int32_t id) const override {
        auto c = controls_.find(id);
        return c != controls_.end() && c->second.checked;
    }
    void Check(std::int32_t id, bool checked) override {
        FakeControl* c = Find(id);
        if (!c) return;
        // Checking a radio first clears every radio of its group, itself included, then sets it;
        // unchecking leaves the others alone. With Landscape checked in group 1, Check(kPortrait,
        // true) clears Landscape and checks Portrait.
        if (checked && c->kind == ControlKind::kRadio) {
            for (auto& [other_id, other] : controls_) {
                if (other.kind == ControlKind::kRadio && other.group == c->group) other.checked = false;
            }
        }
        c->checked = checked;
    }
    void Enable(std::int32_t id, bool enabled) override {
        if (FakeControl* c = Find(id)) c->enabled = enabled;
    }
    void Show(std::int32_t id, bool shown) override {
        if (FakeControl* c = Find(id)) c->shown = shown;
    }
    bool Shown(std::int32_t id) const override {
        auto c = controls_.find(id);
        return c != controls_.end() && c->second.shown;
    }
    void ResetList(std::int32_t id) override {
        if (FakeControl* c = Find(id)) {
            c->items.clear();
            c->selection = -1;
        }
    }
    void AddListItem(std::int32_t id, std::u16string_view text) override {
        if (FakeControl* c = Find(id)) c->items.emplace_back(text);
    }
    // Unknown controls count as empty lists with no selection.
    std::int32_t ListCount(std::int32_t id) const override {
        auto c = controls_.find(id);
        return c == controls_.end() ? 0 : static_cast<std::int32_t>(c->second.items.size());
    }
    std::int32_t ListSelection(std::int32_t id) const override {
        auto c = controls_.find(id);
        return c == controls_.end() ? -1 : c->second.selection;
    }
    void SelectListItem(std::int32_t id, std::int32_t index) override {
        // An index outside the items, such as 3 in a list of 3, becomes -1.
        if (FakeControl* c = Find(id))
            c->selection = index >= 0 && index < static_cast<std::int32_t>(c->items.size()) ? index : -1;
    }
    void SetSpin(std::int32_t id, std::int32_t low, std::int32_t high, std::int32_t position) override {
        FakeControl* c = Find(id);
        if (!c) return;
        c->low = low;
        c->high = high;
        // A range of 1 to 10 with position 12 leaves position 10 and puts "10" into the buddy
        // edit.
        c->position = std::clamp(position, low, high);
        if (FakeControl* buddy = Find(c->buddy)) {
            const std::string text = std::to_string(c->position);
            // The decimal digits are ASCII, so widening each char gives the UTF-16 text.
            buddy->text.assign(text.begin(), text.end());
        }
    }
    void SetImage(std::int32_t id, const dlg::Image& image) override {
        if (FakeControl* c = Find(id)) c->image = image;
    }
    void Redraw(std::int32_t id) override { redraws.push_back(id); }
    void Focus(std::int32_t id) override { focus = id; }
    void NotifyChanged() override { ++changes; }
    void End(std::intptr_t result) override { ended = result; }
    std::intptr_t RunModal(const void*, std::int32_t template_id, dlg::DialogProcedure procedure,
                           std::intptr_t param) override {
        // The nested dialog is only recorded and ends at once with modal_result; its procedure is
        // never called here.
        modals.push_back({template_id, procedure, param});
        return modal_result;
    }
    bool KeyDown(dlg::Key key) const override { return keys_down.count(key) != 0; }
    void ShowHelp(std::u16string_view file, std::int32_t command, std::int32_t control,
                  std::span<const dlg::HelpEntry> map) override {
        // The map is copied because the span need not outlive the call.
        helps.push_back({std::u16string(file), command, control, {map.begin(), map.end()}});
    }

private:
    // Null for an unknown identifier.
    FakeControl* Find(std::int32_t id) {
        auto c = controls_.find(id);
        return c == controls_.end() ? nullptr : &c->second;
    }

    dlg::DialogProcedure procedure_;
    std::intptr_t user_data_ = 0;
    // Ordered by identifier, which is the order Check walks the controls and Controls hands them
    // out.
    std::map<std::int32_t, FakeControl> controls_;
};

}  // namespace k7::test
