// The common-UI item tables of one sheet: seven tables laid out in one block sized before the
// first add, a state word holding the first failure, and the count of add attempts per table.
#pragma once

#include "platform/property_sheet.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <variant>

namespace k7::ui {

enum class TableKind : std::size_t {
    kItems,
    kOptionTypes,
    kOptionParams,
    kTexts,
    kHalftoneSetups,
    kExtCheckBoxes,
    kExtPushButtons,
};
inline constexpr std::size_t kTableKinds = 7;

// State word: 0 none, 1 to 7 the table of that kind (counted from 1) overflowed,
// 8 parameter count mismatch, 9 invalid parameter, 256 the whole sheet is built.
inline constexpr std::uint32_t kTableStateOk = 0;
inline constexpr std::uint32_t kTableStateParamMismatch = 8;
inline constexpr std::uint32_t kTableStateInvalidParam = 9;
inline constexpr std::uint32_t kTableStateBuilt = 256;

// Characters of one text slot, its terminating 0 included.
inline constexpr std::size_t kTextSlotChars = 64;

// A text handed to a table: a string resource of the library, or a text to copy (nullptr is
// copied as an empty text).
using TableText = std::variant<std::uint16_t, const char16_t*>;

class ItemTables {
public:
    using Capacities = std::array<std::uint32_t, kTableKinds>;

    // One zeroed block of exactly the tables' total size; false when there is no memory.
    bool Create(const Capacities& capacities);

    // The next item, zeroed but for its size; nullptr when the items are full (state 1) or
    // an earlier add failed.
    platform::sheet::CommonItem* AddItem();
    // A name for an item: a resource as is; a text copied into the next slot, cut to the slot
    // with its 0, as a pointer to the slot. 0 when the texts are full (state 4) or an earlier
    // add failed.
    std::uintptr_t AddText(TableText text);

    std::uint32_t State() const { return state_; }
    void MarkBuilt() { state_ = kTableStateBuilt; }
    std::uint32_t Capacity(TableKind kind) const { return tables_[Index(kind)].capacity; }
    std::uint32_t Count(TableKind kind) const { return tables_[Index(kind)].count; }
    std::uint32_t Attempts(TableKind kind) const { return tables_[Index(kind)].attempts; }
    std::size_t BlockBytes() const { return block_bytes_; }
    std::span<platform::sheet::CommonItem> Items() const;

private:
    struct Table {
        std::byte* base = nullptr;
        std::size_t record_bytes = 0;
        std::uint32_t capacity = 0;
        std::uint32_t count = 0;
        std::uint32_t attempts = 0;
    };
    static constexpr std::size_t Index(TableKind kind) { return static_cast<std::size_t>(kind); }
    std::byte* Add(TableKind kind);

    std::unique_ptr<std::byte[]> block_;
    std::size_t block_bytes_ = 0;
    std::array<Table, kTableKinds> tables_{};
    std::uint32_t state_ = kTableStateOk;
};

// The message for a failed state, filled with the failing table's add attempts (or the state).
std::u16string TableErrorText(const ItemTables& tables);
// Caption of the message box that shows it.
inline constexpr std::u16string_view kTableErrorCaption = u"TreeViewMakeError";

}  // namespace k7::ui
