// Writer and bounded reader of the page clipboard payload.
#include "editor/core/page_list_archive.h"

#include "editor/core/archive.h"

#include <cstdio>

namespace k7::editor {
namespace {

// kMinPageBody is 36 bytes of values, plus one count byte for each empty line, plus 4 for
// Reserved, 42 bytes in all. kClassHeader is 2 + 2 + 8 = 12 bytes for "CPageObj".
constexpr std::string_view kPageClassName = CPageObj::kClassName;
// The smallest page body: nine values, two empty counted strings, Reserved.
constexpr std::uint64_t kMinPageBody = 9 * 4 + 1 + 1 + 4;
// Schema, name length and name that the first page carries beyond its tag.
constexpr std::uint64_t kClassHeader = 2 + 2 + kPageClassName.size();

std::string At(std::string_view what, std::size_t offset) {
    char where[32];
    std::snprintf(where, sizeof where, " at offset %zu", offset);
    return std::string(what) + where;
}

std::string TagAt(std::string_view what, std::uint16_t tag, std::size_t offset) {
    char text[24];
    std::snprintf(text, sizeof text, " 0x%04X", tag);
    return At(std::string(what) + text, offset);
}

// Always returns false, so callers can store the reason and return in one statement.
bool Fail(std::string* reason, std::string text) {
    *reason = std::move(text);
    return false;
}

}  // namespace

std::string WritePageList(std::span<const std::unique_ptr<CPageObj>> pages) {
    ArchiveWriter ar;
    // Counts below kBigCountMark take 16 bits. Larger counts write the mark and then a 32-bit
    // count, which ReadPageList mirrors.
    if (pages.size() < kBigCountMark) {
        ar.WriteUInt16(static_cast<std::uint16_t>(pages.size()));
    } else {
        ar.WriteUInt16(kBigCountMark);
        ar.WriteUInt32(static_cast<std::uint32_t>(pages.size()));
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Only the first page carries the class header (tag, schema, name length, name), and later
        // pages refer back with kPageClassRef.
        if (i == 0) {
            ar.WriteUInt16(kNewClassTag);
            ar.WriteUInt16(CPageObj::kSchema);
            ar.WriteUInt16(static_cast<std::uint16_t>(kPageClassName.size()));
            ar.WriteBytes(kPageClassName);
        } else {
            ar.WriteUInt16(kPageClassRef);
        }
        pages[i]->Serialize(ar);
    }
    return ar.Take();
}

bool ReadPageList(std::string_view bytes, std::vector<std::unique_ptr<CPageObj>>* pages, std::string* reason) {
    ArchiveReader ar(bytes);
    std::uint16_t count16;
    if (!ar.ReadUInt16(&count16)) return Fail(reason, "the data ends before the page count");
    std::uint64_t count = count16;
    if (count16 == kBigCountMark) {
        std::uint32_t count32;
        if (!ar.ReadUInt32(&count32)) return Fail(reason, "the data ends inside the page count");
        count = count32;
    }
    // Refuses a count the remaining bytes cannot hold before anything is reserved. Each page needs
    // its tag and the smallest body, 44 bytes, plus the class header once, so 1000 pages need at
    // least 44012 bytes. count is at most 2^32 − 1, so the product stays within 64 bits.
    if (count > 0 && kClassHeader + count * (2 + kMinPageBody) > ar.Left())
        return Fail(reason, "the page count " + std::to_string(count) + " is larger than the data can hold");

    // Pages are collected locally and moved out only on success, so *pages is unchanged after any
    // failure.
    std::vector<std::unique_ptr<CPageObj>> read;
    read.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        // The tag's offset is kept so that each error names where the failing page begins.
        std::size_t tag_at = ar.Position();
        std::uint16_t tag;
        if (!ar.ReadUInt16(&tag)) return Fail(reason, At("the data ends before a page tag", tag_at));
        if (i == 0) {
            if (tag != kNewClassTag) return Fail(reason, TagAt("the first page has the tag", tag, tag_at));
            std::uint16_t schema, name_length;
            std::string_view name;
            if (!ar.ReadUInt16(&schema) || !ar.ReadUInt16(&name_length) || !ar.ReadBytes(name_length, &name))
                return Fail(reason, At("the data ends inside the class name", tag_at));
            // The class name must match exactly, byte for byte.
            if (name != kPageClassName)
                return Fail(reason, At("the class is \"" + std::string(name) + "\", not \"CPageObj\"", tag_at));
        } else if (tag != kPageClassRef) {
            return Fail(reason, TagAt("page " + std::to_string(i + 1) + " has the tag", tag, tag_at));
        }
        auto page = std::make_unique<CPageObj>();
        // A body that ends early fails here, and the partly read page is discarded.
        if (!page->Serialize(ar))
            return Fail(reason, At("page " + std::to_string(i + 1) + " is cut short or malformed", tag_at));
        read.push_back(std::move(page));
    }
    *pages = std::move(read);
    return true;
}

}  // namespace k7::editor
