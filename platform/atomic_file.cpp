// Atomic whole-file replacement with POSIX calls (fsync and rename).
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <string>

namespace k7::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTempSuffix = ".XXXXXX";
constexpr auto kStaleAfter = std::chrono::hours(1);

// ".NAME.XXXXXX" as mkstemp fills it in, for a file NAME that is in the folder or is the one
// being saved: only then is it ours and not someone's ".name.backup".
bool IsOurTemporary(const fs::path& folder, const std::string& file, const std::string& target_name) {
    if (file.size() < 1 + 1 + kTempSuffix.size() || file[0] != '.') return false;
    const std::size_t dot = file.size() - kTempSuffix.size();
    if (file[dot] != '.') return false;
    for (std::size_t i = dot + 1; i < file.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(file[i]))) return false;
    const std::string name = file.substr(1, dot - 1);
    std::error_code ec;
    return name == target_name || fs::exists(folder / name, ec);
}

// Removes our own temporary files in the folder that are older than an hour: a save that was
// interrupted (killed, power lost) leaves one behind.
void RemoveStaleTemporaries(const fs::path& folder, const std::string& target_name) {
    const auto now = fs::file_time_type::clock::now();
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string file = entry.path().filename().string();
        if (!IsOurTemporary(folder, file, target_name)) continue;
        struct stat st {};
        if (lstat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) continue;
        std::error_code time_error;
        const auto written = fs::last_write_time(entry.path(), time_error);
        if (!time_error && now - written > kStaleAfter) fs::remove(entry.path(), time_error);
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A device, a pipe or another file that is not a regular one is written as it is: renaming
// a new file over it would replace /dev/null or a FIFO with a plain file.
bool WriteInPlace(const fs::path& target, std::string_view bytes) {
    const int fd = open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes);
    int saved = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    errno = saved;
    return ok;
}

}  // namespace

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteFileAtomically(const std::filesystem::path& link_or_target, std::string_view bytes,
                         std::optional<mode_t> mode) {
    struct stat existing {};
    if (stat(link_or_target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
        return WriteInPlace(link_or_target, bytes);
    // A link stays a link: the file it points to is the one replaced.
    struct stat link {};
    const bool is_link = lstat(link_or_target.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    std::error_code ec;
    const fs::path target = is_link ? fs::canonical(link_or_target, ec) : link_or_target;
    if (ec) return false;
    std::filesystem::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    RemoveStaleTemporaries(dir, target.filename().string());
    std::string tmpl = (dir / ("." + target.filename().string() + std::string(kTempSuffix))).string();
    int fd = mkstemp(tmpl.data());
    if (fd < 0) return false;

    if (!mode) {
        struct stat old {};
        mode = stat(target.c_str(), &old) == 0 ? old.st_mode & 07777 : NewFileMode();
    }

    bool ok = fchmod(fd, *mode) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
    int saved = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (ok && rename(tmpl.c_str(), target.c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        unlink(tmpl.c_str());
        errno = saved;
    }
    return ok;
}

}  // namespace k7::platform
