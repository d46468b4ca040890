// Printer store files: percent-encoded names, bounded reads, whole-file writes.
#include "platform/printer_store.h"

#include "platform/atomic_file.h"
#include "platform/utf16.h"
#include "platform/user_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace k7::platform {
namespace {

// Letters, digits, '-' and '_' stay; every other byte of the UTF-8 form becomes %XX, so a
// name can never step out of its folder or collide with the type suffix.
std::string Encode(std::u16string_view name) {
    // Each UTF-8 byte becomes two upper-case hex digits: a space (0x20) becomes "%20", and '.' and
    // '/' become "%2E" and "%2F".
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : Utf16ToUtf8(name)) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

// Refuses anything but a regular file, and checks the size before allocating, so at most
// kMaxStoredBytes are read. An empty file gives an empty string, not nullopt; a short read fails.
std::optional<std::string> ReadBounded(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxStoredBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

// The store's own modes, whatever the writer's umask: everyone reads, the owner and the
// group (lpadmin for the machine's store) write, and new folders pass their group on.
constexpr mode_t kFileMode = 0664;
// The leading 02 is the set-group-id bit, so files and folders made inside take the folder's
// group.
constexpr mode_t kFolderMode = 02775;

// Creates the folders from the root down to `folder`, each with the store's mode.
bool CreateFolders(const std::filesystem::path& root, const std::filesystem::path& folder) {
    std::error_code ec;
    // An existing folder is accepted as it is; its mode is not changed.
    if (std::filesystem::is_directory(folder, ec)) return true;
    const std::filesystem::path inside = folder.lexically_relative(root);
    // A folder that lexically_relative cannot place below root (an empty result, such as one
    // absolute and one relative path) or that lies above root ("..") is made by create_directories
    // with its usual modes. The root itself and every folder below it get the store's mode.
    if (inside.empty() || *inside.begin() == "..") return std::filesystem::create_directories(folder, ec);
    if (!CreateFolders(root, folder.parent_path())) return false;
    // mkdir with 0700 and then chmod, which the umask does not touch, gives the exact store mode.
    // EEXIST means another writer made the folder in the meantime; that counts as success, without
    // the chmod.
    if (mkdir(folder.c_str(), 0700) != 0) return errno == EEXIST;
    return chmod(folder.c_str(), kFolderMode) == 0;
}

bool WriteWhole(const std::filesystem::path& root, const std::filesystem::path& file, std::string_view bytes) {
    // The parent folders come first; the file then gets mode 0664 through the atomic write.
    return CreateFolders(root, file.parent_path()) && WriteFileAtomically(file, bytes, kFileMode);
}

// The type suffix of a value file whose stem is `stem`, if the file is one.
std::optional<std::uint32_t> TypeOf(const std::filesystem::path& file, std::string_view stem) {
    std::string name = file.filename().string();
    // The name must be the stem, a dot and only digits. With stem "Paper", "Paper.3" gives 3,
    // while "Paper.3x" and "PaperSize.4" do not match. Encode turns every '.' into %2E, so the dot
    // after the stem is always the separator.
    if (name.size() <= stem.size() + 1 || name.compare(0, stem.size(), stem) != 0 || name[stem.size()] != '.')
        return std::nullopt;
    std::uint32_t type = 0;
    const char* first = name.data() + stem.size() + 1;
    const char* last = name.data() + name.size();
    auto [end, err] = std::from_chars(first, last, type);
    if (err != std::errc() || end != last) return std::nullopt;
    return type;
}

// "0x1A" reads as 26 and "12" as 12. A bare "0x", a sign, any other text or a value over 32 bits
// gives nullopt.
std::optional<std::uint32_t> ParseAttributes(std::string_view text) {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint32_t value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (err != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

PrinterStore PrinterStore::Default(const std::filesystem::path& system_root) {
    // A set but empty K7_PRINTER_DATA is ignored.
    if (const char* root = std::getenv("K7_PRINTER_DATA"); root && *root) return PrinterStore(root);
    std::error_code ec;
    // Only the folder's existence is checked, not whether this user may write to it.
    if (std::filesystem::is_directory(system_root, ec)) return PrinterStore(system_root);
    return PrinterStore(UserDataFolder() / "k7duo" / "printers");
}

std::filesystem::path PrinterStore::PrinterFolder(std::u16string_view printer) const {
    return root_ / Encode(printer);
}

std::optional<StoredValue> PrinterStore::ReadValue(std::u16string_view printer, std::u16string_view name) const {
    std::string stem = Encode(name);
    std::error_code ec;
    // A missing values folder gives an empty iteration and nullopt. The first file matching the
    // stem is used, in directory order. If that file cannot be read, the result is nullopt without
    // looking at other files.
    for (const auto& entry : std::filesystem::directory_iterator(PrinterFolder(printer) / "values", ec)) {
        if (auto type = TypeOf(entry.path(), stem)) {
            auto bytes = ReadBounded(entry.path());
            if (!bytes) return std::nullopt;
            return StoredValue{*type, std::move(*bytes)};
        }
    }
    return std::nullopt;
}

bool PrinterStore::WriteValue(std::u16string_view printer, std::u16string_view name, std::uint32_t type,
                              std::string_view bytes) const {
    std::string stem = Encode(name);
    std::filesystem::path folder = PrinterFolder(printer) / "values";
    // The new file is written before files of other types are removed, so a failed write leaves
    // the old value in place.
    if (!WriteWhole(root_, folder / (stem + "." + std::to_string(type)), bytes)) return false;
    // A value rewritten with another type leaves no file of the old type behind.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        auto other = TypeOf(entry.path(), stem);
        if (other && *other != type) std::filesystem::remove(entry.path(), ec);
    }
    return true;
}

PrinterProperties PrinterStore::ReadProperties(std::u16string_view printer) const {
    PrinterProperties properties;
    auto text = ReadBounded(PrinterFolder(printer) / "printer.conf");
    if (!text) return properties;
    std::istringstream lines(*text);
    std::string line;
    // Lines without '=' are skipped. Keys are compared exactly, without trimming. A later line
    // repeating a key overrides an earlier one. A bad attributes value keeps the previous one.
    while (std::getline(lines, line)) {
        std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string_view key(line.data(), eq);
        std::string_view value(line.data() + eq + 1, line.size() - eq - 1);
        if (key == "port") properties.port_name = Utf8ToUtf16(value);
        else if (key == "driver") properties.driver_name = Utf8ToUtf16(value);
        else if (key == "processor") properties.print_processor = Utf8ToUtf16(value);
        else if (key == "attributes") properties.attributes = ParseAttributes(value).value_or(properties.attributes);
    }
    return properties;
}

bool PrinterStore::WriteProperties(std::u16string_view printer, const PrinterProperties& properties) const {
    char attributes[16];
    // Hexadecimal, in lower case: 26 is written as "attributes=0x1a". Eight digits at most fit the
    // 16-byte buffer, and ParseAttributes reads the value back.
    auto [end, err] = std::to_chars(attributes, attributes + sizeof attributes, properties.attributes, 16);
    std::string text = "port=" + Utf16ToUtf8(properties.port_name) + "\ndriver=" + Utf16ToUtf8(properties.driver_name) +
                       "\nprocessor=" + Utf16ToUtf8(properties.print_processor) + "\nattributes=0x" +
                       std::string(attributes, end) + "\n";
    return WriteWhole(root_, PrinterFolder(printer) / "printer.conf", text);
}

std::optional<std::string> PrinterStore::ReadDefaultDevMode(std::u16string_view printer) const {
    // The device mode's bytes are kept and returned verbatim, up to kMaxStoredBytes.
    return ReadBounded(PrinterFolder(printer) / "devmode");
}

bool PrinterStore::WriteDefaultDevMode(std::u16string_view printer, std::string_view bytes) const {
    return WriteWhole(root_, PrinterFolder(printer) / "devmode", bytes);
}

}  // namespace k7::platform
