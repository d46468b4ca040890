// The About dialog: the driver's name, its version, and the library core version when Shift
// and Control are held as it opens.
#include "driver/common/media_table.h"
#include "driver/ui/page_procedures.h"
#include "driver/ui/page_resources.h"
#include "driver/ui/page_text.h"

namespace k7::ui {

namespace dlg = platform::dialog;

std::intptr_t AboutProc(Dialog& dialog, Message message, std::intptr_t a, std::intptr_t b) {
    switch (message) {
    case Message::kInit:
        dialog.SetText(about::kVersion, VersionLine(dialog.Text(about::kVersion), drv::UdcGetDriverVersion()));
        if (dialog.KeyDown(dlg::Key::kShift) && dialog.KeyDown(dlg::Key::kControl))
            dialog.SetText(about::kCoreVersion, RtcGetCoreVersion());
        return 1;
    case Message::kCommand:
        if (b == dlg::kClicked && (a == dlg::kIdOk || a == dlg::kIdCancel)) {
            dialog.End(a);
            return 1;
        }
        return 0;
    default: return 0;
    }
}

}  // namespace k7::ui
