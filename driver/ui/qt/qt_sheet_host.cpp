// The sheet dialog: pages made when first shown, kill-active when the user leaves one, apply
// on OK, reset on Cancel, and the routine's reasons around it.
#include "driver/ui/qt/qt_sheet_host.h"

#include "driver/ui/qt/dialog_templates.h"
#include "driver/ui/qt/qt_dialog.h"
#include "driver/ui/qt/qt_message_presenter.h"
#include "platform/message_box.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace k7::ui::qt {
namespace {

namespace sheet = platform::sheet;
namespace dlg = platform::dialog;

// Titles of the host's own string resources that routines name in their information header.
struct HostString {
    std::uint32_t id;
    const char* text;
};
constexpr HostString kHostStrings[] = {{64717, "Device Settings"}};

QString HostText(std::uint32_t id) {
    for (const auto& s : kHostStrings) {
        if (s.id == id) return QString::fromLatin1(s.text);
    }
    return {};
}

struct Page {
    sheet::PageHandle handle = 0;
    bool owned = false;  // a property page handle the host frees
    std::int32_t template_id = 0;
    dlg::DialogProcedure procedure = nullptr;
    std::intptr_t param = 0;
    QWidget* widget = nullptr;
    bool built = false;           // the template's controls are in the widget
    QtDialog* binding = nullptr;  // once the page has been shown
};

class Sheet;

class SheetDialog : public QDialog {
public:
    SheetDialog(QWidget* parent, Sheet& sheet) : QDialog(parent), sheet_(sheet) {}
    void accept() override;
    void reject() override;

private:
    Sheet& sheet_;
};

// One run of a sheet routine.
class Sheet {
public:
    Sheet(sheet::SheetRoutine routine, std::intptr_t param) : routine_(routine) {
        info_.sheet = reinterpret_cast<sheet::SheetHandle>(this);
        info_.callback = &Sheet::Callback;
        info_.init_param = param;
    }
    ~Sheet() {
        for (const Page& page : pages_) {
            if (page.owned) sheet::DestroyPropertyPage(page.handle);
        }
    }

    std::int32_t Call(std::int32_t reason, std::intptr_t param) {
        info_.reason = reason;
        return routine_(&info_, param);
    }

    std::int32_t Show(QWidget* parent, const QString& caption) {
        sheet::InfoHeader header;
        Call(sheet::kReasonGetInfoHeader, reinterpret_cast<std::intptr_t>(&header));
        auto dialog = std::make_unique<SheetDialog>(parent, *this);
        const QString title = caption.isEmpty() ? HostText(header.title_id) : caption;
        dialog->setWindowTitle(title + QStringLiteral("[*]"));
        auto* layout = new QVBoxLayout(dialog.get());
        tabs_ = new QTabWidget;
        layout->addWidget(tabs_);
        // Every page's controls exist before the dialog shows; a page hears kInit when it is
        // first shown.
        for (Page& page : pages_) {
            page.widget = new QWidget;
            page.built = page.procedure && BuildTemplate(page.template_id, *page.widget);
            QString tab = TemplateTitle(page.template_id);
            if (page.template_id == 0 || tab.isEmpty()) tab = HostText(header.title_id);
            tabs_->addTab(page.widget, tab);
        }
        // The routine's header asks for no Apply button; the sheet has OK and Cancel.
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
        layout->addWidget(buttons);
        dialog_ = dialog.get();
        if (!pages_.empty()) Activate(0);
        QObject::connect(tabs_, &QTabWidget::currentChanged, dialog.get(), [this](int index) { Switch(index); });
        const int answer = dialog->exec();
        // The pages' windows go before the routine frees what they work on.
        dialog_ = nullptr;
        dialog.reset();
        return answer == QDialog::Accepted ? sheet::kResultOk : sheet::kResultCancel;
    }

    // OK: the page shown must let the user leave it; then every page made is applied. A
    // sheet whose pages report nothing (a page without procedure) is reported OK here.
    bool Ok() {
        if (!Leave(current_)) return false;
        result_reported_ = false;
        for (Page& page : pages_) {
            if (page.binding) page.binding->Send(dlg::Message::kNotify, dlg::kApply);
        }
        if (!result_reported_) SetResult(sheet::kResultOk);
        return true;
    }

    void Cancel() {
        for (Page& page : pages_) {
            if (page.binding) page.binding->Send(dlg::Message::kNotify, dlg::kReset);
        }
    }

    std::intptr_t Handle(std::int32_t function, std::intptr_t param1, std::intptr_t param2) {
        switch (function) {
        case sheet::kAddPageHandle: return AddPropertyPage(param1);
        case sheet::kAddCommonPage: return AddCommonPage(param1);
        case sheet::kSetResult: {
            sheet::SetResultInfo info;
            info.page = param1;
            info.result = param2;
            result_reported_ = true;
            return Call(sheet::kReasonSetResult, reinterpret_cast<std::intptr_t>(&info));
        }
        default: return 0;
        }
    }

    std::intptr_t SetResult(std::intptr_t result) {
        return Handle(sheet::kSetResult, pages_.empty() ? 0 : pages_.front().handle, result);
    }

private:
    static std::intptr_t Callback(sheet::SheetHandle handle, std::int32_t function, std::intptr_t param1,
                                  std::intptr_t param2) {
        return reinterpret_cast<Sheet*>(handle)->Handle(function, param1, param2);
    }

    std::intptr_t AddPropertyPage(std::intptr_t handle) {
        const sheet::PropertyPage* spec = sheet::PropertyPageOf(handle);
        if (!spec) return 0;
        Page page;
        page.handle = handle;
        page.owned = true;
        page.template_id = spec->template_id;
        page.procedure = spec->procedure;
        page.param = spec->param;
        pages_.push_back(page);
        return handle;
    }

    // A common page shows each of its dialog pages; they share one handle.
    std::intptr_t AddCommonPage(std::intptr_t param) {
        const auto* header = reinterpret_cast<const sheet::CommonPageHeader*>(param);
        if (!header || !header->dialog_pages || header->dialog_page_count == 0) return 0;
        const sheet::PageHandle handle = static_cast<sheet::PageHandle>(++common_handles_);
        for (std::uint16_t i = 0; i < header->dialog_page_count; ++i) {
            Page page;
            page.handle = handle;
            page.template_id = header->dialog_pages[i].template_id;
            page.procedure = header->dialog_pages[i].procedure;
            page.param = header->user_data;
            pages_.push_back(page);
        }
        return handle;
    }

    // Initialises a page the first time it is shown, then tells it that it is active.
    void Activate(int index) {
        current_ = index;
        Page& page = pages_[static_cast<std::size_t>(index)];
        if (!page.binding && page.built) {
            page.binding = new QtDialog(page.widget, page.procedure, [this] { dialog_->setWindowModified(true); });
            page.binding->Send(dlg::Message::kInit, page.param);
        }
        if (page.binding) page.binding->Send(dlg::Message::kNotify, dlg::kSetActive);
    }

    // False when the page keeps the user.
    bool Leave(int index) {
        if (index < 0) return true;
        QtDialog* binding = pages_[static_cast<std::size_t>(index)].binding;
        return !binding || binding->Send(dlg::Message::kNotify, dlg::kKillActive) == 0;
    }

    void Switch(int index) {
        if (index == current_ || switching_) return;
        if (!Leave(current_)) {
            switching_ = true;
            tabs_->setCurrentIndex(current_);
            switching_ = false;
            pages_[static_cast<std::size_t>(current_)].binding->RestoreFocus();
            return;
        }
        Activate(index);
    }

    sheet::SheetRoutine routine_;
    sheet::SheetInfo info_;
    std::vector<Page> pages_;
    std::uintptr_t common_handles_ = 0;
    QTabWidget* tabs_ = nullptr;
    QDialog* dialog_ = nullptr;
    int current_ = -1;
    bool switching_ = false;
    bool result_reported_ = false;
};

void SheetDialog::accept() {
    if (sheet_.Ok()) QDialog::accept();
}

void SheetDialog::reject() {
    sheet_.Cancel();
    QDialog::reject();
}

}  // namespace

std::int32_t QtSheetHost::Run(void* parent, sheet::SheetRoutine routine, std::intptr_t param, std::int32_t* result) {
    Sheet sheet(routine, param);
    if (sheet.Call(sheet::kReasonInit, param) <= 0) return -1;
    const std::int32_t answer = sheet.Show(static_cast<QWidget*>(parent), caption_);
    sheet.Call(sheet::kReasonDestroy, 0);
    if (result) *result = answer;
    return 1;
}

QtHostInstallation::QtHostInstallation(QString caption) : host_(std::move(caption)) {
    sheet::InstallSheetHost(&host_);
    InstallQtMessagePresenter();
}

QtHostInstallation::~QtHostInstallation() {
    platform::InstallMessagePresenter({});
    sheet::InstallSheetHost(nullptr);
}

}  // namespace k7::ui::qt
