// What the Page Setting page keeps in its sheet's context between its messages: the print
// processor's capabilities read when the page opened, and which optional controls it hides.
#pragma once

#include "driver/common/printer_data.h"

namespace k7::ui {

struct PageSettingState {
    drv::PrintProcCaps caps{};  // N-up values, their count, page order flags, booklet, copy limit
    bool hide_page_order = false;
    bool hide_nup = false;
    bool hide_border = false;
    bool hide_collate = false;
    bool border_shown = false;  // the border check box is visible
};

}  // namespace k7::ui
