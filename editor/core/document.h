// The document: the ordered list of owned pages, its modified mark, file name and title.
#pragma once

#include "editor/core/page.h"
#include "editor/core/undo_history.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace k7::platform {
class CodePage;
}

namespace k7::editor {

class DefaultFormat;

// Whether a file read replaces the pages (Open) or appends to them (Add).
enum class LoadMode { Replace, Append };

class CKestrelProPCDoc {
public:
    static constexpr std::size_t kMaxPages = 4000;

    // The document gives new pages the application's default format; its texts are in cp.
    CKestrelProPCDoc(DefaultFormat& defaults, const platform::CodePage& cp);
    CKestrelProPCDoc(const CKestrelProPCDoc&) = delete;
    CKestrelProPCDoc& operator=(const CKestrelProPCDoc&) = delete;

    std::size_t PageCount() const { return pages_.size(); }
    bool IsFull() const { return pages_.size() >= kMaxPages; }
    // nullptr for an index at or beyond the page count.
    CPageObj* PageAt(std::size_t index) { return index < pages_.size() ? pages_[index].get() : nullptr; }
    const CPageObj* PageAt(std::size_t index) const { return index < pages_.size() ? pages_[index].get() : nullptr; }
    const std::vector<std::unique_ptr<CPageObj>>& Pages() const { return pages_; }

    // A page with the current default format, empty lines and Reserved 0 (not yet in the list).
    std::unique_ptr<CPageObj> NewPage() const;
    // Inserts before the page at index, or appends when index is at or beyond the count.
    // Returns the page now owned by the list, or nullptr (and the page is destroyed) when the
    // list already holds kMaxPages pages. Neither marks the document modified.
    CPageObj* InsertPage(std::size_t before, std::unique_ptr<CPageObj> page);
    CPageObj* AppendPage(std::unique_ptr<CPageObj> page) { return InsertPage(pages_.size(), std::move(page)); }
    // Appends pages up to the limit; returns how many were taken (the rest are destroyed).
    std::size_t AppendPages(std::vector<std::unique_ptr<CPageObj>> pages);
    // Removes and destroys one page; false for an index beyond the list.
    bool DeletePage(std::size_t index);
    // Removes and hands over count pages from at (fewer at the end of the list).
    std::vector<std::unique_ptr<CPageObj>> TakePages(std::size_t at, std::size_t count);
    // Inserts the pages before at (appends past the end), beyond the page limit too: only
    // steps of the history, which put back pages taken before, call this.
    void PutPages(std::size_t at, std::vector<std::unique_ptr<CPageObj>> pages);
    // Removes and destroys every page, clears the modified mark and the undo history.
    void ClearPages();

    bool IsModified() const { return modified_; }
    // Clearing the mark makes the document as it is now the saved state the history knows.
    void SetModifiedFlag(bool modified = true);

    // The pages hold a change no step can take back (a file read into a new document): no
    // undo brings back a saved state.
    void MarkUnrecordedChange();
    // Records a step already done; the document is then modified.
    void Record(std::unique_ptr<UndoStep> step);
    // Undo or redo the next step; the modified mark then tells whether the pages differ from
    // the last save. False when there is nothing to undo or redo.
    bool Undo();
    bool Redo();
    const UndoHistory& History() const { return history_; }

    // Empty for an untitled document.
    const std::filesystem::path& PathName() const { return path_; }
    const std::string& Title() const { return title_; }
    // Takes the file's name; the title is its last component.
    void SetPathName(const std::filesystem::path& path);
    // No file name, the title "Untitled ".
    void SetUntitled();
    // The New command: no pages, untitled, not modified, default format reloaded from the profile.
    void NewDocument();

    LoadMode GetLoadMode() const { return load_mode_; }
    void SetLoadMode(LoadMode mode) { load_mode_ = mode; }

    DefaultFormat& Defaults() const { return defaults_; }
    const platform::CodePage& CodePage() const { return cp_; }

private:
    DefaultFormat& defaults_;
    const platform::CodePage& cp_;
    std::vector<std::unique_ptr<CPageObj>> pages_;
    bool modified_ = false;
    UndoHistory history_;
    std::filesystem::path path_;
    std::string title_;
    LoadMode load_mode_ = LoadMode::Replace;
};

}  // namespace k7::editor
