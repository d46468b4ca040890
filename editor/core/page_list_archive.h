// The page clipboard payload: an object archive of a page list (count, class tags, page bodies).
#pragma once

#include "editor/core/page.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace k7::editor {

// Object tags of the archive.
inline constexpr std::uint16_t kNewClassTag = 0xFFFF;   // schema, name length and class name follow
inline constexpr std::uint16_t kClassRefFlag = 0x8000;  // ORed with the index of a class already seen
inline constexpr std::uint16_t kPageClassRef = kClassRefFlag | 1;  // "CPageObj", the first class
// A 16-bit page count of this value says a 32-bit count follows.
inline constexpr std::uint16_t kBigCountMark = 0xFFFF;

// The payload of pages in the given order (a range of the document's pages).
std::string WritePageList(std::span<const std::unique_ptr<CPageObj>> pages);

// Reads a payload. Accepts one new-class tag for "CPageObj" (any schema) before the first
// page and only back-references to that class before every further page, so no page can
// appear twice; any other tag or class name, a count larger than the bytes can hold, or a
// page cut short is a format error. Bytes after the last page are ignored. On success *pages
// holds the pages; on failure it is left as it was and *reason says what is wrong.
bool ReadPageList(std::string_view bytes, std::vector<std::unique_ptr<CPageObj>>* pages, std::string* reason);

}  // namespace k7::editor
