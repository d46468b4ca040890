// Extension and folder rules on file names.
#include "editor/core/file_names.h"

#include "editor/core/strings.h"

#include <algorithm>
#include <cctype>

namespace k7::editor {
namespace {

// Each char goes to toupper as unsigned char, so bytes of 0x80 and above are passed as
// non-negative values.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

std::optional<DocumentFileKind> DocumentFileKindOf(const std::filesystem::path& path) {
    std::string name = path.filename().string();
    // Only the file name is searched, so dots in folders do not count: "a.b/x.ktd" gives "ktd",
    // and a name ending in a dot gives an empty extension and so nullopt.
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    std::string extension = Upper(name.substr(dot + 1));
    if (extension == "KTD") return DocumentFileKind::Ktd;
    if (extension == "CSV") return DocumentFileKind::Csv;
    return std::nullopt;
}

std::optional<DocumentFileKind> CheckDocumentExtension(const std::filesystem::path& path, MessageSink& messages) {
    std::optional<DocumentFileKind> kind = DocumentFileKindOf(path);
    // Shown with the sink's default buttons and icon.
    if (!kind) messages.Show(text::kFileFormatIncorrect);
    return kind;
}

// Unlike DocumentFileKindOf this looks at the whole path and needs no dot: "backupktd" is true.
bool EndsWithKtd(const std::filesystem::path& path) { return Upper(path.string()).ends_with("KTD"); }

std::string RememberedFolder(std::string_view full_name) {
    // Only '/' separates: "/home/a/x.ktd" gives "/home/a", "/x.ktd" gives "/", "x.ktd" gives ".".
    std::size_t slash = full_name.rfind('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(full_name.substr(0, slash));
}

}  // namespace k7::editor
