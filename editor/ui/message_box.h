// The editor's message sink as modal message boxes captioned with the application title.
#pragma once

#include "editor/core/messages.h"

class QWidget;

namespace k7::editor::ui {

class MessageBoxSink : public MessageSink {
public:
    explicit MessageBoxSink(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    MsgAnswer Show(std::string_view text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None) override;

private:
    QWidget* parent_;
};

}  // namespace k7::editor::ui
