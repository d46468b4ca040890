// The dialog procedures of the interface driver's pages and dialogs. Pages get their sheet's
// SheetContext as parameter, the Custom Paper Size dialog gets it from the page that opens
// it, the About dialog gets none.
#pragma once

#include "platform/dialog.h"

#include <cstdint>

namespace k7::ui {

using platform::dialog::Dialog;
using platform::dialog::Message;

// Page Setting (template 102): medium, length, copies, orientation.
std::intptr_t PageSettingProc(Dialog& dialog, Message message, std::intptr_t a, std::intptr_t b);
// Graphics (template 103): dithering and mirror printing.
std::intptr_t GraphicsProc(Dialog& dialog, Message message, std::intptr_t a, std::intptr_t b);
// About (template 100): the driver's name and version.
std::intptr_t AboutProc(Dialog& dialog, Message message, std::intptr_t a, std::intptr_t b);
// Custom Paper Size (template 112): the width and length of a user-defined paper.
std::intptr_t CustomPaperProc(Dialog& dialog, Message message, std::intptr_t a, std::intptr_t b);

}  // namespace k7::ui
