// Fuzz harness: a KTD file read as Open (replace) or Add (append) into a document.
// The input is the file's bytes; its size picks the code page and the load mode.
#include "editor/core/default_format.h"
#include "editor/core/ktd_file.h"
#include "editor/core/strings.h"
#include "fuzz/code_pages.h"
#include "fuzz/fuzz_check.h"

#include <cstdint>
#include <string_view>

using namespace k7::editor;

namespace {

constexpr std::string_view kKept = "KEPT";

bool SamePages(const std::vector<std::unique_ptr<CPageObj>>& a, const CKestrelProPCDoc& doc, std::size_t from) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!doc.PageAt(from + i) || *a[i] != *doc.PageAt(from + i)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const k7::platform::CodePage& cp = k7::fuzz::CodePageFor(size);
    const bool append = size / 5 % 2 == 1;
    // No profile file: the built-in default format, as on a first start.
    static DefaultFormat defaults(k7::platform::Profile("/nonexistent/k7-fuzz/K-7DuoPC.conf"));

    CKestrelProPCDoc doc(defaults, cp);
    doc.AppendPage(doc.NewPage())->FirstLine = kKept;
    doc.SetLoadMode(append ? LoadMode::Append : LoadMode::Replace);
    RecordingMessages messages;
    if (!ReadKtd(doc, bytes, messages)) {
        // A refused file leaves the document alone and says so once.
        K7_FUZZ_CHECK(doc.PageCount() == 1 && doc.PageAt(0)->FirstLine == kKept);
        K7_FUZZ_CHECK(messages.Texts() == std::vector<std::string>{std::string(text::kUnexpectedFileFormat)});
        return 0;
    }
    K7_FUZZ_CHECK(doc.PageCount() <= CKestrelProPCDoc::kMaxPages);
    K7_FUZZ_CHECK(messages.entries.size() <= 1);
    const std::size_t first_read = append ? 1 : 0;
    if (append) K7_FUZZ_CHECK(doc.PageAt(0)->FirstLine == kKept);

    // A smaller room reads the first pages of the same file.
    std::optional<KtdContents> few = DecodeKtd(bytes, 2, cp);
    K7_FUZZ_CHECK(few && few->pages.size() <= 2);
    K7_FUZZ_CHECK(SamePages(few->pages, doc, first_read));

    // What was read, saved and read again, is the same pages.
    std::optional<KtdContents> again = DecodeKtd(EncodeKtd(doc), CKestrelProPCDoc::kMaxPages, cp);
    K7_FUZZ_CHECK(again && again->not_read == 0 && again->pages.size() == doc.PageCount());
    K7_FUZZ_CHECK(SamePages(again->pages, doc, 0));
    return 0;
}
