// The Send dialog's preflight: a summary line and a "Details" list of blank pages, full pages
// and runs of identical pages, whose entries choose their page.
#pragma once

#include "editor/core/preflight.h"

#include <QWidget>

#include <cstddef>

class QLabel;
class QListWidget;
class QPushButton;

namespace k7::editor::ui {

class PreflightView : public QWidget {
    Q_OBJECT
public:
    explicit PreflightView(const Preflight& preflight, QWidget* parent = nullptr);

    QLabel* Summary() const { return summary_; }
    QPushButton* DetailsButton() const { return details_button_; }
    QListWidget* Details() const { return details_; }

signals:
    // An entry of the list was chosen: its page index (0-based).
    void PageChosen(std::size_t page);

private:
    QLabel* summary_;
    QPushButton* details_button_;
    QListWidget* details_;
};

}  // namespace k7::editor::ui
