// The drivers' message boxes as Qt message boxes over the dialog that owns them.
#pragma once

namespace k7::ui::qt {

void InstallQtMessagePresenter();

}  // namespace k7::ui::qt
