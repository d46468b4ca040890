// KTD document files: a page count and the page bodies back to back; Open, Add and Save.
#pragma once

#include "editor/core/document.h"
#include "editor/core/messages.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace k7::editor {

// The smallest page body: nine 32-bit values, two empty counted strings, Reserved.
inline constexpr std::size_t kKtdMinimumPageBody = 9 * 4 + 1 + 1 + 4;

struct KtdContents {
    std::vector<std::unique_ptr<CPageObj>> pages;
    std::int64_t not_read = 0;  // pages the file counts beyond those read
};

// Decodes a KTD file, reading at most `room` pages; the rest of the file is not read.
// An empty input is a file without pages. nullopt when the count is cut short, when the
// count cannot fit in the bytes left, or when a page to be read ends early. Strings stored
// as 16-bit characters are converted to cp.
std::optional<KtdContents> DecodeKtd(std::string_view bytes, std::size_t room, const platform::CodePage& cp);
// The page count and every page in list order, blank pages included.
std::string EncodeKtd(const CKestrelProPCDoc& doc);

// Reads KTD bytes into the document by its load mode: Replace reloads the default format and
// replaces the pages, Append adds them up to the page limit. A format error reports
// "Unexpected file format." and leaves the pages as they were; pages beyond the limit are
// reported as a warning. Neither the modified mark nor the name is touched.
bool ReadKtd(CKestrelProPCDoc& doc, std::string_view bytes, MessageSink& messages);

// Open: reloads the default format, reads the file in replace mode, clears the modified mark
// and takes the file's name. A file that cannot be opened reports "Failed to open document."
// and changes nothing; a format error leaves a new empty untitled document.
bool OpenKtdFile(CKestrelProPCDoc& doc, const std::filesystem::path& path, MessageSink& messages);
// Add: appends the file's pages (default format not reloaded) and marks the document
// modified; on any failure the document stays as it was.
bool AddKtdFile(CKestrelProPCDoc& doc, const std::filesystem::path& path, MessageSink& messages);
// Save: replaces the file atomically, so a failed write keeps the previous file; on success
// the document takes the name and its modified mark is cleared, on failure "Failed to save
// document." and the document keeps its former name.
bool SaveKtdFile(CKestrelProPCDoc& doc, const std::filesystem::path& path, MessageSink& messages);

}  // namespace k7::editor
