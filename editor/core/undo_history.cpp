// Undo steps and the bounded history of them.
#include "editor/core/undo_history.h"

#include "editor/core/default_format.h"
#include "editor/core/document.h"
#include "editor/core/strings.h"

#include <algorithm>

namespace k7::editor {
namespace {

// An estimate, not an exact measure: each page counts its object size plus the capacity, not the
// length, of its two lines.
std::size_t PageBytes(const std::vector<std::unique_ptr<CPageObj>>& pages) {
    std::size_t bytes = 0;
    for (const auto& page : pages)
        bytes += sizeof(CPageObj) + page->FirstLine.capacity() + page->SecondLine.capacity();
    return bytes;
}

}  // namespace

// Indexes kUndoActions by the enum's integer value.
std::string_view UndoActionName(UndoAction action) { return text::kUndoActions[static_cast<int>(action)]; }

PageRunStep::PageRunStep(UndoAction action, std::size_t at, std::vector<std::unique_ptr<CPageObj>> held,
                         std::size_t count)
    : UndoStep(action), at_(at), held_(std::move(held)), count_(count), bytes_(sizeof(*this) + PageBytes(held_)) {}

// Takes count_ pages at at_ and puts the held pages there instead. For a delete of 3 pages (3
// held, count 0), an undo takes 0 pages, puts back 3 and sets count_ to 3; the redo then takes
// those 3 again.
void PageRunStep::Exchange(CKestrelProPCDoc& doc) {
    std::vector<std::unique_ptr<CPageObj>> taken = doc.TakePages(at_, count_);
    count_ = held_.size();
    doc.PutPages(at_, std::move(held_));
    held_ = std::move(taken);
    bytes_ = sizeof(*this) + PageBytes(held_);
}

// Swaps the document's default format with the held one, so the same call serves for both undo and
// redo.
void DefaultFormatStep::Exchange(CKestrelProPCDoc& doc) {
    PageFormat now = doc.Defaults().Get();
    doc.Defaults().Set(held_);
    held_ = now;
}

void UndoHistory::Push(std::unique_ptr<UndoStep> step) {
    // A clean point past the undo steps lies among the redo steps that are about to be dropped, so
    // no state left in the history matches the save.
    if (clean_ && *clean_ > undo_.size()) clean_.reset();  // the saved state was among the redo steps
    redo_.clear();
    undo_.push_back(std::move(step));
    Trim();
}

std::optional<UndoAction> UndoHistory::NextUndo() const {
    if (undo_.empty()) return std::nullopt;
    return undo_.back()->Action();
}

std::optional<UndoAction> UndoHistory::NextRedo() const {
    if (redo_.empty()) return std::nullopt;
    return redo_.front()->Action();
}

// The step is exchanged first and then moves to the front of redo, so the step Redo picks next is
// always the most recently undone one.
bool UndoHistory::Undo(CKestrelProPCDoc& doc) {
    if (undo_.empty()) return false;
    undo_.back()->Exchange(doc);
    redo_.push_front(std::move(undo_.back()));
    undo_.pop_back();
    Trim();
    return true;
}

bool UndoHistory::Redo(CKestrelProPCDoc& doc) {
    if (redo_.empty()) return false;
    redo_.front()->Exchange(doc);
    undo_.push_back(std::move(redo_.front()));
    redo_.pop_front();
    Trim();
    return true;
}

// Sets clean_ to 0 rather than leaving it empty, so an empty history counts as saved.
void UndoHistory::Clear() {
    undo_.clear();
    redo_.clear();
    clean_ = 0;
    bytes_ = 0;
}

// With no clean point, the document always counts as changed.
bool UndoHistory::DiffersFromClean() const {
    if (!clean_) return true;
    auto changes = [](const auto& step) { return step->ChangesPages(); };
    std::size_t now = undo_.size();
    // A save after some steps: the steps since it differ only if one of them changes pages. With
    // clean_ 2 and 5 undo steps, steps 2 to 4 are checked.
    if (*clean_ <= now) return std::any_of(undo_.begin() + static_cast<std::ptrdiff_t>(*clean_), undo_.end(), changes);
    // The save lies ahead: with clean_ 5 and 3 undo steps, the first 2 redo steps stand between
    // now and the saved state.
    return std::any_of(redo_.begin(), redo_.begin() + static_cast<std::ptrdiff_t>(*clean_ - now), changes);
}

// The byte total is recomputed from scratch each time, because an exchange changes how many bytes
// a step holds.
void UndoHistory::Trim() {
    auto sum = [this] {
        bytes_ = 0;
        for (const auto& s : undo_) bytes_ += s->Bytes();
        for (const auto& s : redo_) bytes_ += s->Bytes();
    };
    sum();
    // The oldest steps go first; the farthest redo steps only when no undo step is left to drop.
    while (!undo_.empty() && (undo_.size() > max_steps_ || bytes_ > max_bytes_)) {
        bytes_ -= undo_.front()->Bytes();
        undo_.pop_front();
        // Dropping the oldest step moves the clean position down by one; if it was already 0, the
        // saved state lay before the dropped step and can no longer be reached.
        if (clean_) clean_ = *clean_ == 0 ? std::nullopt : std::optional<std::size_t>(*clean_ - 1);
    }
    while (!redo_.empty() && (redo_.size() > max_steps_ || bytes_ > max_bytes_)) {
        bytes_ -= redo_.back()->Bytes();
        redo_.pop_back();
        // A clean point beyond the steps that remain was held in a dropped redo step.
        if (clean_ && *clean_ > undo_.size() + redo_.size()) clean_.reset();
    }
}

}  // namespace k7::editor
