// A template's widget bound to its dialog procedure: the procedure reaches the controls by
// identifier, and the user's actions reach the procedure as its messages.
#pragma once

#include "platform/dialog.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QDialog;
class QWidget;

namespace k7::ui::qt {

class QtDialog final : public QObject, public platform::dialog::Dialog {
    Q_OBJECT
public:
    // Binds the controls of `widget` (which owns the binding) to `procedure`. `changed` is
    // what telling the sheet of a change does.
    QtDialog(QWidget* widget, platform::dialog::DialogProcedure procedure, std::function<void()> changed);
    ~QtDialog() override;

    std::intptr_t Send(platform::dialog::Message message, std::intptr_t a = 0, std::intptr_t b = 0);
    QWidget* Widget() const { return widget_; }
    // The widget behind a dialog's Window(), when it is one of ours and still open.
    static QWidget* WidgetOf(const void* window);

    // Runs a template as a modal dialog owned by `owner` with its procedure and parameter;
    // -1 for an unknown template.
    static std::intptr_t RunTemplate(QWidget* owner, std::int32_t template_id,
                                     platform::dialog::DialogProcedure procedure, std::intptr_t param,
                                     std::function<void()> changed);

    // platform::dialog::Dialog
    std::intptr_t UserData() const override { return user_data_; }
    void SetUserData(std::intptr_t data) override { user_data_ = data; }
    const void* Window() const override { return widget_; }
    bool HasControl(std::int32_t id) const override { return controls_.contains(id); }
    std::u16string Text(std::int32_t id) const override;
    void SetText(std::int32_t id, std::u16string_view text) override;
    void LimitText(std::int32_t id, std::int32_t chars) override;
    bool Checked(std::int32_t id) const override;
    void Check(std::int32_t id, bool checked) override;
    void Enable(std::int32_t id, bool enabled) override;
    void Show(std::int32_t id, bool shown) override;
    bool Shown(std::int32_t id) const override;
    void ResetList(std::int32_t id) override;
    void AddListItem(std::int32_t id, std::u16string_view text) override;
    std::int32_t ListCount(std::int32_t id) const override;
    std::int32_t ListSelection(std::int32_t id) const override;
    void SelectListItem(std::int32_t id, std::int32_t index) override;
    void SetSpin(std::int32_t id, std::int32_t low, std::int32_t high, std::int32_t position) override;
    void SetImage(std::int32_t id, const platform::dialog::Image& image) override;
    void Redraw(std::int32_t id) override;
    void Focus(std::int32_t id) override;
    void NotifyChanged() override;
    void End(std::intptr_t result) override;
    std::intptr_t RunModal(const void* instance, std::int32_t template_id,
                           platform::dialog::DialogProcedure procedure, std::intptr_t param) override;
    bool KeyDown(platform::dialog::Key key) const override;
    void ShowHelp(std::u16string_view file, std::int32_t command, std::int32_t control,
                  std::span<const platform::dialog::HelpEntry> map) override;

    // Gives the focus again to the control the procedure last asked for.
    void RestoreFocus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Bind(std::int32_t id, QWidget* control);
    QWidget* Control(std::int32_t id) const { return controls_.value(id); }
    std::int32_t ControlOf(QWidget* widget) const;

    QWidget* widget_;
    platform::dialog::DialogProcedure procedure_;
    std::function<void()> changed_;
    std::intptr_t user_data_ = 0;
    QHash<std::int32_t, QWidget*> controls_;
    QPointer<QWidget> focus_;
};

}  // namespace k7::ui::qt
