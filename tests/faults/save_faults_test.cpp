// Saving a KTD or CSV file when the disk is full, a file-size limit is reached or the folder
// is read-only: the failure message, the previous file intact, the document unchanged.
#include "editor/core/csv_file.h"
#include "editor/core/ktd_file.h"
#include "editor/core/strings.h"
#include "tests/editor/core/document_fixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>

using namespace k7::editor;
using k7::test::ReadFile;
using k7::test::WriteFile;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kOldKtd = "previous KTD file";
constexpr std::string_view kOldCsv = "previous,CSV,1\r\n";

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
}

// A 64 KiB tmpfs over a folder for the object's life. Mounting needs root (and a sandbox
// that allows it); Mounted() says whether it worked.
class SmallFilesystem {
public:
    explicit SmallFilesystem(fs::path at) : at_(std::move(at)) {
        fs::create_directories(at_);
        mounted_ = geteuid() == 0 && mount("k7-save-faults", at_.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallFilesystem() {
        if (mounted_) umount2(at_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    bool RemountReadOnly() { return mount(nullptr, at_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=64k") == 0; }
    // Takes every free block with one file.
    void Fill() {
        int fd = open((at_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'f');
        for (std::size_t chunk : {block.size(), std::size_t{1}})  // whole blocks, then the last bytes
            while (write(fd, block.data(), chunk) > 0) {
            }
        EXPECT_EQ(errno, ENOSPC);
        close(fd);
    }

private:
    fs::path at_;
    bool mounted_ = false;
};

class SaveFaults : public k7::test::DocumentTest {
protected:
    void SetUp() override {
        // About 400 KB as KTD or CSV: far more than the faults below leave room for.
        AddPages(4000, "A line long enough to need more room than there is, page ");
        doc.SetPathName(dir / "mine.ktd");
        doc.SetModifiedFlag();
    }

    void PutPreviousFiles(const fs::path& folder) {
        WriteFile(folder / "old.ktd", kOldKtd);
        WriteFile(folder / "old.csv", kOldCsv);
    }

    // Saving over both previous files fails with each file type's message; the files, the
    // folder's contents and the document stay as they were.
    void ExpectSavesFailAndKeepEverything(const fs::path& folder) {
        const std::set<std::string> before = Names(folder);

        EXPECT_FALSE(SaveKtdFile(doc, folder / "old.ktd", messages));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{std::string(text::kFailedToSaveDocument)});
        messages.Clear();
        EXPECT_FALSE(ExportCsv(doc, folder / "old.csv", messages));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{std::string(text::kUnableToCreateFile)});

        EXPECT_EQ(ReadFile(folder / "old.ktd"), kOldKtd);
        EXPECT_EQ(ReadFile(folder / "old.csv"), kOldCsv);
        EXPECT_EQ(Names(folder), before) << "a temporary file was left behind";
        EXPECT_EQ(doc.PathName(), dir / "mine.ktd");
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.PageCount(), 4000u);
    }
};

TEST_F(SaveFaults, FileSizeLimitReachedWhileWriting) {
    PutPreviousFiles(dir.Path());
    // The limit applies to the child only; past it a write fails with EFBIG instead of a signal.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        ExpectSavesFailAndKeepEverything(dir.Path());
        _exit(HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the checks in the child failed (see above)";
}

TEST_F(SaveFaults, DiskFull) {
    SmallFilesystem small(dir / "small");
    if (!small.Mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root";
    PutPreviousFiles(dir / "small");
    small.Fill();
    ExpectSavesFailAndKeepEverything(dir / "small");
}

TEST_F(SaveFaults, DiskNearlyFullFailsPartWay) {
    // Room for part of the new file only: the write fails after it has started.
    SmallFilesystem small(dir / "small");
    if (!small.Mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root";
    PutPreviousFiles(dir / "small");
    ExpectSavesFailAndKeepEverything(dir / "small");
}

TEST_F(SaveFaults, ReadOnlyFilesystem) {
    SmallFilesystem small(dir / "small");
    if (!small.Mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root";
    PutPreviousFiles(dir / "small");
    ASSERT_TRUE(small.RemountReadOnly());
    ExpectSavesFailAndKeepEverything(dir / "small");
}

TEST_F(SaveFaults, ReadOnlyFolder) {
    if (geteuid() == 0) GTEST_SKIP() << "a folder's permissions do not stop root";
    fs::create_directory(dir / "ro");
    PutPreviousFiles(dir / "ro");
    chmod((dir / "ro").c_str(), 0555);
    ExpectSavesFailAndKeepEverything(dir / "ro");
    chmod((dir / "ro").c_str(), 0755);
}

}  // namespace
