// The printing-preferences program's two sheets and its arguments.
#include "driver/prefs/printer_settings.h"

#include "driver/common/selfdmode.h"
#include "driver/ddi/engine/engine.h"
#include "driver/prefs/settings_options.h"
#include "driver/prefs/user_defaults.h"
#include "driver/ui/entry_points.h"
#include "driver/ui/qt/qt_sheet_host.h"
#include "platform/message_box.h"
#include "platform/printer_open.h"
#include "platform/spooler_cups.h"
#include "platform/utf16.h"

#include <cstdio>

namespace k7::prefs {
namespace {

// Shows a modal error box captioned with the queue name; both strings go from UTF-8 to UTF-16, and
// it is raised to the foreground so it is not hidden behind other windows.
void Error(const std::string& queue, const std::string& text) {
    platform::MessageBoxRequest request;
    request.caption = platform::Utf8ToUtf16(queue);
    request.text = platform::Utf8ToUtf16(text);
    request.icon = platform::MessageIcon::kError;
    request.foreground = true;
    platform::ShowMessageBox(request);
}

constexpr const char* kUsage =
    "Usage: k7-printer-settings [--device] [QUEUE]\n"
    "  Printing preferences of the queue (default \"K-7Duo\"), stored as your CUPS defaults.\n"
    "  --device  the printer's own settings instead\n";

}  // namespace

// Steps run in this order: open the printer, check the CUPS queue, read the user's defaults, fetch
// the driver's default record, lay the defaults over it, show the sheet on that record, and on OK
// store what the sheet returned. Each failure shows one message box and returns 1.
int EditPrintingPreferences(const std::string& queue) {
    const std::u16string name = platform::Utf8ToUtf16(queue);
    auto printer = platform::OpenPrinter(name);
    if (!printer) {
        Error(queue, "\"" + queue + "\" is not a printer name.");
        return 1;
    }
    // The library's own look-ups wait a minute at a time for a silent scheduler.
    if (const std::string problem = platform::CheckCupsQueue(queue); !problem.empty()) {
        Error(queue, "Unable to open printer.\n" + problem);
        return 1;
    }
    const std::optional<CupsOptions> defaults = ReadUserDefaults(queue);
    if (!defaults) {
        Error(queue, "CUPS has no queue \"" + queue + "\".");
        return 1;
    }
    // size goes in as the buffer's capacity; the call fills input with the driver's default record
    // for the queue.
    drv::SelfDMode input;
    std::int32_t size = static_cast<std::int32_t>(drv::kDevModeSize);
    if (!DrvConvertDevMode(name.c_str(), nullptr, 0, input.bytes.data(), &size, kConvertDriverDefault)) {
        Error(queue, "The printer's settings could not be read.");
        return 1;
    }
    // Options that do not parse are skipped, so the sheet opens on the driver defaults with the
    // user's valid choices over them.
    ApplyOptions(*defaults, input);
    drv::SelfDMode output;
    const std::int32_t result =
        DrvDocumentProperties(nullptr, printer.get(), name.c_str(), output.bytes.data(), drv::kDevModeSize,
                              input.bytes.data(), drv::kDevModeSize,
                              ui::kModePrompt | ui::kModeCopy | ui::kModeModify | ui::kModeUserDefault);
    // A negative result is a failure; any other result that is not OK, such as a cancel, returns 0
    // below without storing anything.
    if (result < 0) {
        Error(queue, "The printing preferences could not be shown.");
        return 1;
    }
    if (result != platform::sheet::kResultOk) return 0;
    std::string error;
    // Only the options derived from the sheet's output record are written; the queue's other
    // options stay as they were.
    if (!WriteUserDefaults(queue, OptionsFromSettings(output), &error)) {
        Error(queue, "The printing preferences could not be saved: " + error);
        return 1;
    }
    return 0;
}

// Unlike the preferences path, this needs no CUPS look-ups; the device sheet stores its own
// settings.
int EditDeviceSettings(const std::string& queue) {
    auto printer = platform::OpenPrinter(platform::Utf8ToUtf16(queue));
    if (!printer) {
        Error(queue, "\"" + queue + "\" is not a printer name.");
        return 1;
    }
    // Cancel is a non-zero result as well; FALSE means no sheet could be shown or, with a
    // store error, that the settings could not be kept (the sheet has said why).
    if (!PrinterProperties(nullptr, printer.get())) {
        // Access denied and write fault come from the store, whose sheet has already told the
        // user, so only other errors get a box here.
        const std::uint32_t error = ddi::GetLastError();
        if (error != ddi::kErrorAccessDenied && error != ddi::kErrorWriteFault)
            Error(queue, "The printer settings could not be shown.");
        return 1;
    }
    return 0;
}

// Example: "--device Lab" edits Lab's device settings; "A B" fails on B because queues becomes 2
// and returns 2; "-x" returns 2. Help is checked before the dash test, so "-h" is not treated as
// unknown.
int RunPrinterSettings(const QStringList& arguments) {
    bool device = false;
    std::string queue = kDefaultQueue;
    int queues = 0;
    for (const QString& argument : arguments) {
        if (argument == QStringLiteral("--device")) {
            device = true;
        } else if (argument == QStringLiteral("--help") || argument == QStringLiteral("-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (argument.startsWith(u'-') || ++queues > 1) {
            std::fputs(kUsage, stderr);
            return 2;
        } else {
            queue = argument.toStdString();
        }
    }
    // The host is a local object, so it stays installed until the chosen edit has returned.
    ui::qt::QtHostInstallation host(QString::fromStdString(queue));
    return device ? EditDeviceSettings(queue) : EditPrintingPreferences(queue);
}

}  // namespace k7::prefs
