// Document file names: the extension check and the folder the file dialogs open in next.
#pragma once

#include "editor/core/messages.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace k7::editor {

enum class DocumentFileKind { Ktd, Csv };

// By the file name's extension, upper-cased: "KTD" or "CSV"; nullopt for anything else.
std::optional<DocumentFileKind> DocumentFileKindOf(const std::filesystem::path& path);
// The check of Open, Add and Save As: any other extension shows "The file format is incorrect.".
std::optional<DocumentFileKind> CheckDocumentExtension(const std::filesystem::path& path, MessageSink& messages);
// True when the name, upper-cased, ends with "KTD": Save writes such a target as KTD.
bool EndsWithKtd(const std::filesystem::path& path);

// The folder remembered from a chosen file's full name: the text before the last '/',
// "/" for a file in the root, "." for a name without a folder.
std::string RememberedFolder(std::string_view full_name);

}  // namespace k7::editor
