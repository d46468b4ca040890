// The document's page list and state.
#include "editor/core/document.h"

#include "editor/core/default_format.h"
#include "editor/core/strings.h"

#include <algorithm>
#include <iterator>

namespace k7::editor {

// Only references are kept, so defaults and cp must outlive the document.
CKestrelProPCDoc::CKestrelProPCDoc(DefaultFormat& defaults, const platform::CodePage& cp)
    : defaults_(defaults), cp_(cp), title_(text::kUntitled) {}

// Takes the default format current at the call.
std::unique_ptr<CPageObj> CKestrelProPCDoc::NewPage() const { return std::make_unique<CPageObj>(defaults_.Get()); }

CPageObj* CKestrelProPCDoc::InsertPage(std::size_t before, std::unique_ptr<CPageObj> page) {
    // A null page also gives nullptr.
    if (IsFull() || !page) return nullptr;
    // Clamping turns any index past the end into an append.
    before = std::min(before, pages_.size());
    return pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(before), std::move(page))->get();
}

std::size_t CKestrelProPCDoc::AppendPages(std::vector<std::unique_ptr<CPageObj>> pages) {
    // Free places are kMaxPages minus the count; the inner min keeps the unsigned subtraction from
    // wrapping when PutPages has left more than kMaxPages. With 3990 pages and 25 offered, 10 are
    // taken and the other 15 die with the vector.
    std::size_t taken = std::min(pages.size(), kMaxPages - std::min(kMaxPages, pages_.size()));
    pages_.insert(pages_.end(), std::make_move_iterator(pages.begin()),
                  std::make_move_iterator(pages.begin() + static_cast<std::ptrdiff_t>(taken)));
    return taken;
}

bool CKestrelProPCDoc::DeletePage(std::size_t index) {
    if (index >= pages_.size()) return false;
    pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

std::vector<std::unique_ptr<CPageObj>> CKestrelProPCDoc::TakePages(std::size_t at, std::size_t count) {
    // Both ends are clamped: with 5 pages, at 3 and count 10 take pages 3 and 4.
    at = std::min(at, pages_.size());
    auto first = pages_.begin() + static_cast<std::ptrdiff_t>(at);
    auto last = first + static_cast<std::ptrdiff_t>(std::min(count, pages_.size() - at));
    // The pages are moved out before erase, so erase destroys only the emptied pointers.
    std::vector<std::unique_ptr<CPageObj>> taken(std::make_move_iterator(first), std::make_move_iterator(last));
    pages_.erase(first, last);
    return taken;
}

void CKestrelProPCDoc::PutPages(std::size_t at, std::vector<std::unique_ptr<CPageObj>> pages) {
    // No page-limit check here.
    at = std::min(at, pages_.size());
    pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(pages.begin()),
                  std::make_move_iterator(pages.end()));
}

void CKestrelProPCDoc::ClearPages() {
    pages_.clear();
    // The history is cleared with the pages, since its steps refer to pages now gone.
    modified_ = false;
    history_.Clear();
}

void CKestrelProPCDoc::SetModifiedFlag(bool modified) {
    modified_ = modified;
    // Setting the mark leaves the history's clean point where it is.
    if (!modified) history_.MarkClean();
}

void CKestrelProPCDoc::MarkUnrecordedChange() {
    modified_ = true;
    // Losing the clean point means undo can never clear the mark again.
    history_.LoseCleanPoint();
}

void CKestrelProPCDoc::Record(std::unique_ptr<UndoStep> step) {
    history_.Push(std::move(step));
    // The OR keeps an earlier mark set even when the push lands on the clean state.
    modified_ = history_.DiffersFromClean() || modified_;
}

bool CKestrelProPCDoc::Undo() {
    if (!history_.Undo(*this)) return false;
    // After undo or redo the mark follows the history alone, so stepping back to the save point
    // clears it.
    modified_ = history_.DiffersFromClean();
    return true;
}

bool CKestrelProPCDoc::Redo() {
    if (!history_.Redo(*this)) return false;
    modified_ = history_.DiffersFromClean();
    return true;
}

void CKestrelProPCDoc::SetPathName(const std::filesystem::path& path) {
    path_ = path;
    // A path ending in a separator has an empty last component and so an empty title.
    title_ = path.filename().string();
}

void CKestrelProPCDoc::SetUntitled() {
    path_.clear();
    title_ = text::kUntitled;
}

void CKestrelProPCDoc::NewDocument() {
    ClearPages();
    SetUntitled();
    // The pages are gone before the defaults reload, so later NewPage calls use the reloaded
    // format.
    defaults_.Reload();
}

}  // namespace k7::editor
