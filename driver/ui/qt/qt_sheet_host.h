// The Qt sheet host: runs a sheet routine through its reasons and shows its pages in one
// dialog with OK and Cancel, standing in for the common property sheet library.
#pragma once

#include "platform/property_sheet.h"

#include <QString>

namespace k7::ui::qt {

class QtSheetHost : public platform::sheet::SheetHost {
public:
    // caption: the dialog's caption (the printer name); empty uses the sheet's own title.
    explicit QtSheetHost(QString caption = {}) : caption_(std::move(caption)) {}
    void SetCaption(QString caption) { caption_ = std::move(caption); }

    // parent is the owning QWidget or nullptr. Reasons 0 and 1, the dialog, then 3 when a
    // page or OK reports a result, and 2; -1 when the routine refused to build the sheet.
    std::int32_t Run(void* parent, platform::sheet::SheetRoutine routine, std::intptr_t param,
                     std::int32_t* result) override;

private:
    QString caption_;
};

// Installs a Qt sheet host and the Qt message boxes for the drivers' prompt paths while it
// lives, and takes them out again.
class QtHostInstallation {
public:
    explicit QtHostInstallation(QString caption);
    ~QtHostInstallation();
    QtHostInstallation(const QtHostInstallation&) = delete;
    QtHostInstallation& operator=(const QtHostInstallation&) = delete;

    QtSheetHost& Host() { return host_; }

private:
    QtSheetHost host_;
};

}  // namespace k7::ui::qt
