// The document's undo history: reversible steps that hold only what they need to reverse
// themselves, bounded in steps and bytes, with the point where the document was last saved.
#pragma once

#include "editor/core/page.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace k7::editor {

class CKestrelProPCDoc;

// What a step did, for "Undo <action>" and "Redo <action>".
enum class UndoAction { Typing, Insert, Delete, Cut, Paste, PageSetting, DefaultSetting, Numbering, Add };
std::string_view UndoActionName(UndoAction action);

// One reversible change. Undo and redo are the same exchange: what the step holds and what
// the document holds trade places.
class UndoStep {
public:
    explicit UndoStep(UndoAction action) : action_(action) {}
    virtual ~UndoStep() = default;
    UndoAction Action() const { return action_; }
    virtual void Exchange(CKestrelProPCDoc& doc) = 0;
    // Bytes the step holds now, for the memory bound.
    virtual std::size_t Bytes() const = 0;
    // False for a step that changes nothing a document file holds (the modified mark ignores it).
    virtual bool ChangesPages() const { return true; }

private:
    UndoAction action_;
};

// A run of pages replaced by another run at the same place: `count` pages from `at` in the
// document, `held` pages in the step. Inserting holds nothing, deleting holds the deleted
// pages (moved, not copied), changing holds copies of the pages as they were.
class PageRunStep : public UndoStep {
public:
    PageRunStep(UndoAction action, std::size_t at, std::vector<std::unique_ptr<CPageObj>> held, std::size_t count);
    void Exchange(CKestrelProPCDoc& doc) override;
    std::size_t Bytes() const override { return bytes_; }

private:
    std::size_t at_;
    std::vector<std::unique_ptr<CPageObj>> held_;
    std::size_t count_;
    std::size_t bytes_;
};

// The default format for new pages, changed for the current document.
class DefaultFormatStep : public UndoStep {
public:
    explicit DefaultFormatStep(const PageFormat& before) : UndoStep(UndoAction::DefaultSetting), held_(before) {}
    void Exchange(CKestrelProPCDoc& doc) override;
    std::size_t Bytes() const override { return sizeof(*this); }
    bool ChangesPages() const override { return false; }

private:
    PageFormat held_;
};

class UndoHistory {
public:
    static constexpr std::size_t kMaxSteps = 100;
    static constexpr std::size_t kMaxBytes = 64u << 20;

    explicit UndoHistory(std::size_t max_steps = kMaxSteps, std::size_t max_bytes = kMaxBytes)
        : max_steps_(max_steps), max_bytes_(max_bytes) {}

    // A step already done to the document. The redo steps are dropped, then the oldest steps
    // while the bounds are passed.
    void Push(std::unique_ptr<UndoStep> step);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    std::optional<UndoAction> NextUndo() const;
    std::optional<UndoAction> NextRedo() const;
    bool Undo(CKestrelProPCDoc& doc);
    bool Redo(CKestrelProPCDoc& doc);

    // No steps; the document as it is counts as saved.
    void Clear();
    // The document as it is now is saved.
    void MarkClean() { clean_ = undo_.size(); }
    // The document holds a change no step can take back: no position counts as saved.
    void LoseCleanPoint() { clean_.reset(); }
    // Whether the document differs from its last save, by the steps between it and now.
    bool DiffersFromClean() const;

    std::size_t Steps() const { return undo_.size() + redo_.size(); }
    std::size_t Bytes() const { return bytes_; }

private:
    void Trim();

    std::size_t max_steps_, max_bytes_;
    std::deque<std::unique_ptr<UndoStep>> undo_;  // oldest first
    std::deque<std::unique_ptr<UndoStep>> redo_;  // next to redo first
    std::optional<std::size_t> clean_ = 0;        // undo_.size() at the last save
    std::size_t bytes_ = 0;
};

}  // namespace k7::editor
