// k7-printer-settings: the user's printing preferences for a queue through the document
// sheet, stored as the user's CUPS defaults, and the printer's device sheet.
#pragma once

#include <QStringList>

#include <string>

namespace k7::prefs {

inline constexpr const char* kDefaultQueue = "K-7Duo";

// Opens the document sheet on the user's defaults for the queue; OK stores the choices as
// the user's CUPS defaults. 0 when stored or cancelled; 1 when the sheet could not be shown
// or the choices not stored (a message box says why). Needs an installed sheet host.
int EditPrintingPreferences(const std::string& queue);
// Opens the queue's device sheet; OK stores the printer's extended settings. 0, or 1 when
// the sheet could not be shown.
int EditDeviceSettings(const std::string& queue);

// The program: arguments after the program name, "[--device] [QUEUE]". Installs the Qt sheet
// host for the queue; 2 for arguments it does not take.
int RunPrinterSettings(const QStringList& arguments);

}  // namespace k7::prefs
