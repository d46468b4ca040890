// Undo and Redo entry texts from the string table.
#include "editor/ui/undo_actions.h"

#include "editor/core/messages.h"
#include "editor/core/strings.h"
#include "editor/ui/codepage_text.h"

#include <QAction>

namespace k7::editor::ui {
namespace {

// With a pending step, its name is formatted into the named string; otherwise the bare string is
// used. Anything after a tab in the resulting text is dropped.
void SetText(QAction& action, std::optional<UndoAction> next, std::string_view named, std::string_view bare) {
    std::string text = next ? FormatMessage(named, UndoActionName(*next)) : std::string(bare);
    action.setText(Utf8(text).section(u'\t', 0, 0));
}

}  // namespace

// Each entry is set separately from its own side of the history.
void UpdateUndoTexts(QAction& undo, QAction& redo, const UndoHistory& history) {
    SetText(undo, history.NextUndo(), text::kMenuUndo, text::kMenuUndoNothing);
    SetText(redo, history.NextRedo(), text::kMenuRedo, text::kMenuRedoNothing);
}

}  // namespace k7::editor::ui
