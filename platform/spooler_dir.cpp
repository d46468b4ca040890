// Spool folder backend: one file per document, numbered in order, renamed into place at its end.
#include "platform/spooler.h"

#include "platform/atomic_file.h"
#include "platform/user_folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace k7::platform {
namespace {

// Bytes written to a document collect in memory and go to write() only once they reach this size
// (64 KiB). A write failure therefore shows up on the Write that crosses the mark, or at EndDoc.
constexpr std::size_t kFlushAt = 64 * 1024;
// Numbers stay far below the largest integer, whatever names the folder holds.
constexpr std::uint64_t kLastNumber = 999'999'999'999'999ULL;

// Reads errno when it is called, so it must come straight after the failing call, before anything
// else can change errno.
std::string ErrnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

// A document is written to a hidden temporary file in the folder. EndDoc flushes and syncs that
// file, and Publish then renames it to NNNNNN.prn beside a new NNNNNN.info. The error and job
// strings are shared with the DirSpooler that opened this printer, so its LastError and LastJob
// report on these calls.
class DirPrinter : public SpoolPrinter {
public:
    DirPrinter(std::filesystem::path folder, std::shared_ptr<std::string> last_error,
               std::shared_ptr<std::string> last_job)
        : folder_(std::move(folder)), last_error_(std::move(last_error)), last_job_(std::move(last_job)) {}
    ~DirPrinter() override { Abandon(); }

    int StartDoc(const DocInfo& info) override {
        // fd_ >= 0 means a document is open; closed_ makes a printer refuse every new document
        // after Close.
        if (fd_ >= 0 || closed_) return Fail("a document is already open");
        if (info.output_file) return Fail("output to a file is not supported");
        std::error_code ec;
        std::filesystem::create_directories(folder_, ec);
        std::string part = (folder_ / ".document.XXXXXX").string();
        // mkstemp writes the real name into part's buffer in place. The leading dot and the
        // missing ".info" ending keep NextNumber from ever counting this file.
        fd_ = mkstemp(part.data());
        if (fd_ < 0) return Fail(ErrnoText("cannot create a document in " + folder_.string()));
        // Readable as its .info is: mkstemp makes it private to its owner.
        fchmod(fd_, NewFileMode());
        part_ = part;
        // Any data_type is accepted here and is recorded as given. info_ is only read in Publish,
        // which writes the .info at the very end.
        info_ = info;
        return 1;
    }
    bool StartPage() override { return fd_ >= 0 || Fail("no document is open"); }
    bool Write(const void* data, std::uint32_t count, std::uint32_t* written) override {
        *written = 0;
        if (fd_ < 0) return Fail("no document is open");
        // A flush happens only when the buffer reaches kFlushAt. For example, 100-byte writes
        // first flush on the 656th call, at 65,600 bytes.
        buffer_.append(static_cast<const char*>(data), count);
        if (buffer_.size() >= kFlushAt && !Flush()) return false;
        *written = count;
        return true;
    }
    bool EndPage() override { return fd_ >= 0 || Fail("no document is open"); }
    bool EndDoc() override {
        if (fd_ < 0) return Fail("no document is open");
        // The calls short-circuit in this order. Nothing is written after an earlier flush failed,
        // and fsync runs only after the last flush, so the bytes are on disk before the rename
        // makes the document visible.
        bool ok = !write_failed_ && Flush() && fsync(fd_) == 0;
        // Flush has already set its own message, so this supplies one only when nothing has been
        // recorded yet, such as when fsync fails.
        if (!ok && last_error_->empty()) Fail(ErrnoText("cannot write the document"));
        close(fd_);
        fd_ = -1;
        if (ok) ok = Publish();
        // On any failure the temporary file is removed, so no partial .prn is left behind and the
        // printer can start another document.
        if (!ok) unlink(part_.c_str());
        return ok;
    }
    bool Close() override {
        Abandon();
        closed_ = true;
        return true;
    }

private:
    int Fail(const std::string& text) {
        *last_error_ = text;
        return 0;
    }
    // Loops because write() may take fewer bytes than asked for, and a call interrupted by a
    // signal (EINTR) is retried. A zero or error return marks the document failed, so EndDoc drops
    // it.
    bool Flush() {
        const char* p = buffer_.data();
        std::size_t left = buffer_.size();
        while (left > 0) {
            ssize_t n = write(fd_, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                write_failed_ = true;
                return Fail(ErrnoText("cannot write the document"));
            }
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        buffer_.clear();
        return true;
    }
    // Takes the next free number with an exclusive create, so two writers never collide.
    // Numbers have six digits at least and go on with more past 999999.
    bool Publish() {
        // Each try rescans the folder. EEXIST means another writer took that number between the
        // scan and the open, so the scan is repeated; after 1000 such collisions Publish gives up.
        for (int tries = 0; tries < 1000; ++tries) {
            const std::uint64_t number = NextNumber();
            char stem[32];
            // For example, number 42 gives the stem 000042.
            std::snprintf(stem, sizeof stem, "%06llu", static_cast<unsigned long long>(number));
            std::filesystem::path info = folder_ / (std::string(stem) + ".info");
            // The empty .info made with O_EXCL reserves the number. WriteFileAtomically then
            // replaces it whole, and the .prn rename comes last, so a .prn never appears without
            // its .info.
            int fd = open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
            if (fd < 0 && errno == EEXIST) continue;
            if (fd < 0) return Fail(ErrnoText("cannot record the document"));
            close(fd);
            std::string text = "document=" + info_.document_name + "\ndatatype=" + info_.data_type + "\n";
            std::filesystem::path prn = folder_ / (std::string(stem) + ".prn");
            // If either step fails, the reserved .info is removed. The temporary file is left for
            // EndDoc to unlink.
            if (!WriteFileAtomically(info, text) || rename(part_.c_str(), prn.c_str()) != 0) {
                Fail(ErrnoText("cannot record the document"));
                unlink(info.c_str());
                return false;
            }
            *last_job_ = "the job is " + prn.string();
            return true;
        }
        return Fail("no free document number in " + folder_.string());
    }
    // One past the highest number of a document in the folder (digits, then ".info").
    std::uint64_t NextNumber() const {
        // For example, a folder holding 000007.info, 000012.info and notes.info yields 13. An
        // empty or unreadable folder yields 1.
        std::uint64_t highest = 0;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
            const std::string name = entry.path().filename().string();
            if (!name.ends_with(".info")) continue;
            std::uint64_t number = 0;
            const char* last = name.data() + name.size() - 5;
            auto [end, err] = std::from_chars(name.data(), last, number);
            // A name counts only if it is all digits before ".info": "12x.info" fails the end
            // check. Numbers at or above kLastNumber are ignored, so highest + 1 cannot overflow.
            if (err == std::errc() && end == last && number < kLastNumber) highest = std::max(highest, number);
        }
        return highest + 1;
    }
    // Used by Close and by the destructor. It drops an open document together with its temporary
    // file, and does nothing when no document is open.
    void Abandon() {
        if (fd_ < 0) return;
        close(fd_);
        fd_ = -1;
        unlink(part_.c_str());
    }

    std::filesystem::path folder_;
    std::shared_ptr<std::string> last_error_;
    std::shared_ptr<std::string> last_job_;
    std::string part_;
    DocInfo info_;
    std::string buffer_;
    int fd_ = -1;
    bool closed_ = false;
    bool write_failed_ = false;  // a failed document is dropped, never published in part
};

// Serves kPrinterName only. Each Open makes a new DirPrinter on the same folder, sharing this
// spooler's error and job strings.
class DirSpooler : public Spooler {
public:
    explicit DirSpooler(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::unique_ptr<SpoolPrinter> Open(std::string_view printer_name) override {
        if (printer_name != kPrinterName) {
            *last_error_ = "the spool folder holds only the printer \"" + std::string(kPrinterName) + "\"";
            return nullptr;
        }
        // Cleared so that LastError is empty after a successful Open.
        last_error_->clear();
        return std::make_unique<DirPrinter>(folder_, last_error_, last_job_);
    }
    std::string Describe() const override { return "spool folder " + folder_.string(); }
    std::string LastError() const override { return *last_error_; }
    std::string LastJob() const override { return *last_job_; }

private:
    std::filesystem::path folder_;
    std::shared_ptr<std::string> last_error_ = std::make_shared<std::string>();
    std::shared_ptr<std::string> last_job_ = std::make_shared<std::string>();
};

}  // namespace

std::unique_ptr<Spooler> MakeDirSpooler(std::filesystem::path folder) {
    return std::make_unique<DirSpooler>(std::move(folder));
}

// The folder is not created here; StartDoc creates it when the first document starts.
std::filesystem::path DefaultSpoolFolder() {
    return UserDataFolder() / "k7duo" / "spool";
}

}  // namespace k7::platform
