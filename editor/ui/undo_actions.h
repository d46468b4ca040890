// The Undo and Redo menu entries named after the step they would take.
#pragma once

#include "editor/core/undo_history.h"

class QAction;

namespace k7::editor::ui {

// "Undo <action>" / "Redo <action>", or the bare entries when there is nothing to take.
void UpdateUndoTexts(QAction& undo, QAction& redo, const UndoHistory& history);

}  // namespace k7::editor::ui
