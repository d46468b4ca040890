// Icons of the tool bar commands: the desktop theme's icon where it has one, else a small
// drawn page with a mark.
#pragma once

#include "editor/core/command_ids.h"

#include <QIcon>

namespace k7::editor::ui {

QIcon CommandIcon(CommandId id);

}  // namespace k7::editor::ui
