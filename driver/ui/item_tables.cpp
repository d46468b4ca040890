// The item tables' layout in one block, their adds, and the table error messages.
#include "driver/ui/item_tables.h"

#include "platform/utf16.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string_view>

namespace k7::ui {
namespace {

using platform::sheet::CommonItem;

// Record sizes by table kind; the tables other than items and texts hold records of the
// common-UI library that this device never fills.
constexpr std::array<std::size_t, kTableKinds> kRecordBytes = {
    sizeof(CommonItem), 32, 24, kTextSlotChars * sizeof(char16_t), 20, 36, 32,
};

// Tables are packed back to back in one block, so each table's size is rounded to the strictest
// fundamental alignment to keep every base aligned.
constexpr std::size_t kAlign = alignof(std::max_align_t);

// Rounds up to a multiple of kAlign; with a kAlign of 16, 20 bytes become 32 and 0 stays 0.
constexpr std::size_t Aligned(std::size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }

struct StateText {
    std::uint32_t state;
    const char* format;  // %d: the add attempts of the failing table, or the state
};

constexpr StateText kStateTexts[] = {
    {1, "ItemTable OverFlow!!\n( %d )"},
    {2, "TypeTable OverFlow!!\n( %d )"},
    {3, "ParamTable OverFlow!!\n( %d )"},
    {4, "TextTable OverFlow!!\n( %d )"},
    {5, "HTSetupTable OverFlow!!\n( %d )"},
    {6, "ExtCheckBoxTable OverFlow!!\n( %d )"},
    {7, "ExtPushButtonTable OverFlow!!\n( %d )"},
    {kTableStateParamMismatch, "NotEqual AddParam!!\n"},
    {kTableStateInvalidParam, "Invalid Parameter!!\n"},
};
// Used for any state with no entry above, such as kTableStateBuilt, and filled with the state
// value itself.
constexpr const char* kInternalError = "Internal Error!!\n( %d )";

}  // namespace

bool ItemTables::Create(const Capacities& capacities) {
    std::size_t total = 0;
    for (std::size_t i = 0; i < kTableKinds; ++i) total += Aligned(kRecordBytes[i] * capacities[i]);
    // The nothrow array new value-initializes the bytes, so every record starts zeroed; reset
    // frees any block from an earlier Create.
    block_.reset(new (std::nothrow) std::byte[total]());
    // A null block is accepted only when every capacity is 0, because then no table can hand out a
    // slot.
    if (!block_ && total != 0) return false;
    block_bytes_ = total;
    std::byte* at = block_.get();
    for (std::size_t i = 0; i < kTableKinds; ++i) {
        // Each table starts at the running offset with its count and attempts at 0, so calling
        // Create again starts everything over.
        tables_[i] = Table{at, kRecordBytes[i], capacities[i], 0, 0};
        at += Aligned(kRecordBytes[i] * capacities[i]);
    }
    state_ = kTableStateOk;
    return true;
}

std::byte* ItemTables::Add(TableKind kind) {
    Table& table = tables_[Index(kind)];
    // After any failure, or after MarkBuilt, every further add is refused and is not counted as an
    // attempt.
    if (state_ != kTableStateOk) return nullptr;
    // Attempts are counted before the capacity check, so the error text can show how many adds
    // were asked of the overflowing table.
    ++table.attempts;
    if (table.count >= table.capacity) {
        // The state records the overflowing table by its index plus 1; for example, the texts
        // table, at index 3, gives state 4.
        state_ = static_cast<std::uint32_t>(Index(kind)) + 1;
        return nullptr;
    }
    // The slot at count times record_bytes from the table base; count then moves on to the next
    // slot.
    return table.base + table.record_bytes * table.count++;
}

CommonItem* ItemTables::AddItem() {
    std::byte* slot = Add(TableKind::kItems);
    return slot ? new (slot) CommonItem{} : nullptr;
}

std::uintptr_t ItemTables::AddText(TableText text) {
    // A resource id is returned as its own number and uses no slot.
    if (const auto* resource = std::get_if<std::uint16_t>(&text)) return *resource;
    std::byte* slot = Add(TableKind::kTexts);
    if (!slot) return 0;
    const char16_t* source = std::get<const char16_t*>(text);
    std::u16string_view value = source ? std::u16string_view(source) : std::u16string_view();
    // The slot is zeroed, and at most 63 characters are copied into it, so the last character
    // stays 0; a 100-character text keeps its first 63.
    auto* chars = new (slot) char16_t[kTextSlotChars]();
    std::copy_n(value.begin(), std::min(value.size(), kTextSlotChars - 1), chars);
    return reinterpret_cast<std::uintptr_t>(chars);
}

std::span<CommonItem> ItemTables::Items() const {
    const Table& items = tables_[Index(TableKind::kItems)];
    // Spans only the items added so far, not the table's full capacity.
    return {reinterpret_cast<CommonItem*>(items.base), items.count};
}

std::u16string TableErrorText(const ItemTables& tables) {
    std::uint32_t state = tables.State();
    const StateText* known = std::find_if(std::begin(kStateTexts), std::end(kStateTexts),
                                          [state](const StateText& t) { return t.state == state; });
    const char* format = known == std::end(kStateTexts) ? kInternalError : known->format;
    int value = static_cast<int>(state);
    // For overflow states 1 to 7, the value becomes the attempts of table state minus 1; for
    // example, state 4 shows the attempts of the texts table.
    if (state >= 1 && state <= kTableKinds) value = static_cast<int>(tables.Attempts(static_cast<TableKind>(state - 1)));
    char text[64];
    int n = std::snprintf(text, sizeof text, format, value);
    // A negative snprintf result is treated as 0, which gives an empty text.
    return platform::Utf8ToUtf16(std::string_view(text, static_cast<std::size_t>(std::max(n, 0))));
}

}  // namespace k7::ui
