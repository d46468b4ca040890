// Preflight summary and details, in page order.
#include "editor/ui/preflight_view.h"

#include "editor/core/strings.h"
#include "editor/ui/codepage_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace k7::editor::ui {

// Page indexes in the preflight are 0-based; every label shows them 1-based.
PreflightView::PreflightView(const Preflight& p, QWidget* parent)
    : QWidget(parent), summary_(new QLabel(this)),
      details_button_(new QPushButton(Utf8(text::kPreflightDetails), this)), details_(new QListWidget(this)) {
    // Fills the summary's placeholders in order: sent pages, pages, pieces and tube metres to
    // three decimals, then the notes' counts of blank pages, full pages and runs.
    summary_->setText(Utf8(text::kPreflightSummary)
                          .arg(p.sent_pages)
                          .arg(p.pages)
                          .arg(p.pieces)
                          .arg(p.TubeMetres(), 0, 'f', 3) +
                      u' ' +
                      Utf8(text::kPreflightNotes)
                          .arg(p.blank_pages.size())
                          .arg(p.full_pages.size())
                          .arg(p.runs.size()));
    summary_->setWordWrap(true);

    // Entries from the three lists are gathered with their first page and stable-sorted by it, so
    // entries of one page keep the order blank, full, run. A run with first 4 and count 3 reads
    // pages 5 to 7 and sorts at index 4.
    std::vector<std::pair<std::size_t, QString>> entries;
    for (std::size_t i : p.blank_pages) entries.emplace_back(i, Utf8(text::kPreflightBlank).arg(i + 1));
    for (std::size_t i : p.full_pages) entries.emplace_back(i, Utf8(text::kPreflightFull).arg(i + 1));
    for (const PageRun& r : p.runs)
        entries.emplace_back(r.first, Utf8(text::kPreflightRun).arg(r.first + 1).arg(r.first + r.count).arg(r.count));
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [page, label] : entries) {
        auto* item = new QListWidgetItem(label, details_);
        // The page index rides in the item so the choice handler can read it back without the
        // label.
        item->setData(Qt::UserRole, static_cast<qulonglong>(page));
    }
    details_->setVisible(false);
    details_button_->setCheckable(true);
    // With nothing to list, the button is disabled; otherwise the list stays hidden until it is
    // checked.
    details_button_->setEnabled(!entries.empty());

    auto* top = new QHBoxLayout;
    top->addWidget(summary_, 1);
    top->addWidget(details_button_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(details_);
    connect(details_button_, &QPushButton::toggled, details_, &QWidget::setVisible);
    // currentItemChanged covers keyboard moves and can pass a null item; itemClicked re-chooses an
    // entry that is already current.
    auto choose = [this](QListWidgetItem* item) {
        if (item) emit PageChosen(static_cast<std::size_t>(item->data(Qt::UserRole).toULongLong()));
    };
    connect(details_, &QListWidget::currentItemChanged, this, choose);
    connect(details_, &QListWidget::itemClicked, this, choose);
}

}  // namespace k7::editor::ui
