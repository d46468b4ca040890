// KTD encoding and decoding, and the Open, Add and Save operations on them.
#include "editor/core/ktd_file.h"

#include "editor/core/archive.h"
#include "editor/core/default_format.h"
#include "editor/core/file_bytes.h"
#include "editor/core/strings.h"
#include "platform/atomic_file.h"

#include <algorithm>

namespace k7::editor {

std::optional<KtdContents> DecodeKtd(std::string_view bytes, std::size_t room, const platform::CodePage& cp) {
    KtdContents out;
    // No bytes at all is a file without pages, not an error; a count of zero or below likewise
    // gives no pages.
    if (bytes.empty()) return out;
    ArchiveReader ar(bytes, &cp);
    std::int32_t count;
    if (!ar.ReadInt32(&count)) return std::nullopt;
    if (count <= 0) return out;
    // A count that the remaining bytes cannot hold is corrupt; checked before anything is sized by it.
    if (static_cast<std::uint64_t>(count) * kKtdMinimumPageBody > ar.Left()) return std::nullopt;
    // With at least 42 bytes per page, the check above bounds count before reserve; only `room`
    // pages are read, so count 5 and room 3 read three pages and leave not_read 2.
    std::size_t take = std::min(static_cast<std::size_t>(count), room);
    out.pages.reserve(take);
    for (std::size_t i = 0; i < take; ++i) {
        auto page = std::make_unique<CPageObj>();
        if (!page->Serialize(ar)) return std::nullopt;
        out.pages.push_back(std::move(page));
    }
    out.not_read = count - static_cast<std::int64_t>(take);
    return out;
}

std::string EncodeKtd(const CKestrelProPCDoc& doc) {
    ArchiveWriter ar;
    ar.WriteInt32(static_cast<std::int32_t>(doc.PageCount()));
    for (const auto& page : doc.Pages()) page->Serialize(ar);
    return ar.Take();
}

bool ReadKtd(CKestrelProPCDoc& doc, std::string_view bytes, MessageSink& messages) {
    bool replace = doc.GetLoadMode() == LoadMode::Replace;
    // Append leaves room only for the pages that still fit under kMaxPages beside those already
    // held.
    std::size_t room = replace ? CKestrelProPCDoc::kMaxPages : CKestrelProPCDoc::kMaxPages - doc.PageCount();
    std::optional<KtdContents> contents = DecodeKtd(bytes, room, doc.CodePage());
    if (!contents) {
        messages.Show(text::kUnexpectedFileFormat);
        return false;
    }
    // Pages are cleared only after the whole decode succeeded, so a corrupt file leaves the
    // current pages untouched.
    if (replace) {
        doc.ClearPages();
        doc.Defaults().Reload();
    }
    doc.AppendPages(std::move(contents->pages));
    // The pages read are kept; not_read counts only those dropped at the limit and is reported as
    // a warning, not a failure.
    if (contents->not_read > 0) messages.Warn(FormatMessage(text::kPagesNotRead, contents->not_read));
    return true;
}

bool OpenKtdFile(CKestrelProPCDoc& doc, const std::filesystem::path& path, MessageSink& messages) {
    doc.SetLoadMode(LoadMode::Replace);
    doc.Defaults().Reload();
    std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes) {
        messages.Show(text::kFailedToOpenDocument);
        return false;
    }
    // ReadKtd keeps the old pages on a format error, so Open clears them and drops the name
    // itself, leaving an empty untitled document.
    if (!ReadKtd(doc, *bytes, messages)) {
        doc.ClearPages();
        doc.SetUntitled();
        return false;
    }
    doc.SetModifiedFlag(false);
    doc.SetPathName(path);
    return true;
}

bool AddKtdFile(CKestrelProPCDoc& doc, const std::filesystem::path& path, MessageSink& messages) {
    doc.SetLoadMode(LoadMode::Append);
    std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes) {
        messages.Show(text::kFailedToOpenDocument);
        return false;
    }
    // Add leaves the name alone and marks the document modified, since its pages now differ from
    // the file it was saved as.
    if (!ReadKtd(doc, *bytes, messages)) return false;
    doc.SetModifiedFlag(true);
    return true;
}

bool SaveKtdFile(CKestrelProPCDoc& doc, const std::filesystem::path& path, MessageSink& messages) {
    if (!platform::WriteFileAtomically(path, EncodeKtd(doc))) {
        messages.Show(text::kFailedToSaveDocument);
        return false;
    }
    // Name and modified mark change only once the write has succeeded.
    doc.SetPathName(path);
    doc.SetModifiedFlag(false);
    return true;
}

}  // namespace k7::editor
