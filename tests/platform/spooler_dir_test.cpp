// The spool folder backend: exact bytes, numbering, abandoned and failing documents.
#include "platform/spooler.h"

#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

using namespace k7::platform;

namespace {

// Writes one byte per call so the tests exercise many small writes. It fails if any call fails or
// reports other than 1 byte written.
bool WriteAll(SpoolPrinter& p, std::string_view bytes) {
    for (char c : bytes) {
        std::uint32_t written = 0;
        if (!p.Write(&c, 1, &written) || written != 1) return false;
    }
    return true;
}

}  // namespace

// Documents are numbered from 000001 in six digits. Each has a .prn file holding its exact bytes
// and a .info record.
TEST(DirSpooler, EachDocumentIsOneNumberedFileOfItsBytes) {
    k7::test::TempDir dir;
    auto spooler = MakeDirSpooler(dir / "spool");
    // The literal is split so that the hex escape \x1b does not take in D, A and B, which are hex
    // digits too; the view length of 4 is given explicitly.
    for (std::string_view body : {std::string_view("\x1b" "DAB", 4), std::string_view("second")}) {
        auto p = spooler->Open("K-7Duo");
        ASSERT_TRUE(p);
        // StartDoc returns a positive number on success and 0 on failure, as the read-only folder
        // test shows.
        ASSERT_GT(p->StartDoc({"K-7DuoPC Document", std::nullopt, "RAW"}), 0);
        ASSERT_TRUE(p->StartPage());
        ASSERT_TRUE(WriteAll(*p, body));
        ASSERT_TRUE(p->EndPage());
        ASSERT_TRUE(p->EndDoc());
        ASSERT_TRUE(p->Close());
    }
    EXPECT_EQ(k7::test::ReadFile(dir / "spool/000001.prn"), std::string("\x1b" "DAB", 4));
    EXPECT_EQ(k7::test::ReadFile(dir / "spool/000002.prn"), "second");
    // The record has only document= and datatype= lines; the nullopt field adds no line.
    EXPECT_EQ(k7::test::ReadFile(dir / "spool/000001.info"), "document=K-7DuoPC Document\ndatatype=RAW\n");
}

TEST(DirSpooler, LargeDocumentsAreFlushedInChunksWithExactBytes) {
    k7::test::TempDir dir;
    auto spooler = MakeDirSpooler(dir.Path());
    // The pattern i * 7 wraps modulo 256, so bytes that are misplaced, lost or repeated change the
    // comparison.
    std::string big(300000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    auto p = spooler->Open("K-7Duo");
    ASSERT_GT(p->StartDoc({"big", std::nullopt, "RAW"}), 0);
    std::uint32_t written = 0;
    ASSERT_TRUE(p->Write(big.data(), static_cast<std::uint32_t>(big.size()), &written));
    EXPECT_EQ(written, big.size());
    ASSERT_TRUE(p->EndDoc());
    // EndDoc alone completes the file; Close is not needed for the bytes to appear.
    EXPECT_TRUE(k7::test::BytesEqual(big, k7::test::ReadFile(dir / "000001.prn")));
}

TEST(DirSpooler, UnknownPrinterAndAbandonedDocumentsLeaveNothing) {
    k7::test::TempDir dir;
    auto spooler = MakeDirSpooler(dir.Path());
    EXPECT_EQ(spooler->Open("Other"), nullptr);
    // The error for an unknown printer names "K-7Duo", the printer that does exist.
    EXPECT_NE(spooler->LastError().find("K-7Duo"), std::string::npos);
    {
        auto p = spooler->Open("K-7Duo");
        ASSERT_GT(p->StartDoc({"x", std::nullopt, "RAW"}), 0);
        ASSERT_TRUE(WriteAll(*p, "partial"));
        // Closing without EndDoc abandons the document, so nothing of it is left in the folder.
        ASSERT_TRUE(p->Close());
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(DirSpooler, ReadOnlyFolderFailsToStart) {
    // Root is not stopped by folder permission bits, so the failure could not happen.
    if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    k7::test::TempDir dir;
    // Mode 0500 allows reading and searching but not creating files; it is put back at the end so
    // TempDir can remove the folder.
    chmod(dir.Path().c_str(), 0500);
    auto spooler = MakeDirSpooler(dir.Path());
    auto p = spooler->Open("K-7Duo");
    EXPECT_EQ(p->StartDoc({"x", std::nullopt, "RAW"}), 0);
    EXPECT_FALSE(spooler->LastError().empty());
    chmod(dir.Path().c_str(), 0700);
}

TEST(DirSpooler, AWriteThatFailsDropsTheWholeDocument) {
    k7::test::TempDir dir;
    auto spooler = MakeDirSpooler(dir.Path());
    auto p = spooler->Open("K-7Duo");
    ASSERT_GT(p->StartDoc({"x", std::nullopt, "RAW"}), 0);
    // A file-size limit makes the folder "full" after 100 KiB.
    rlimit old{};
    // The file-size limit makes writes past 100 KiB fail. SIGXFSZ, whose default action ends the
    // process, is ignored so that the write returns an error instead.
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 100 * 1024;
    auto previous = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    std::string chunk(64 * 1024, 'x');
    bool failed = false;
    // With 64 KiB chunks, the first fits and the second crosses 100 KiB at 128 KiB, so the loop
    // stops at the second write.
    for (int i = 0; i < 4 && !failed; ++i) {
        std::uint32_t written = 0;
        failed = !p->Write(chunk.data(), static_cast<std::uint32_t>(chunk.size()), &written);
    }
    // EndDoc after a failed write reports failure and removes the partial document.
    bool ended = p->EndDoc();
    // The limit and the signal handler are restored before the checks, so a failed check cannot
    // leave them in place for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(ended);
    EXPECT_NE(spooler->LastError().find("cannot write"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

// Numbering goes on past six digits, and a document is as readable as its record: both get
// their mode from the umask.
TEST(DirSpooler, NumbersGoOnPastSixDigitsAndDocumentsFollowTheUmask) {
    k7::test::TempDir dir;
    std::filesystem::create_directories(dir / "spool");
    // Numbering continues after the highest existing number. After 999999 comes 1000000, which
    // takes seven digits because six no longer fit.
    k7::test::WriteFile(dir / "spool/999999.info", "document=old\ndatatype=RAW\n");
    k7::test::WriteFile(dir / "spool/999999.prn", "old");
    auto spooler = MakeDirSpooler(dir / "spool");
    // With umask 022, both the document and its record are expected to be created as 0644.
    const mode_t saved = umask(022);
    for (std::string_view body : {"first", "second"}) {
        auto p = spooler->Open("K-7Duo");
        ASSERT_TRUE(p);
        ASSERT_GT(p->StartDoc({"K-7DuoPC Document", std::nullopt, "RAW"}), 0);
        ASSERT_TRUE(WriteAll(*p, body));
        ASSERT_TRUE(p->EndDoc()) << spooler->LastError();
    }
    umask(saved);
    EXPECT_EQ(k7::test::ReadFile(dir / "spool/1000000.prn"), "first");
    EXPECT_EQ(k7::test::ReadFile(dir / "spool/1000001.prn"), "second");
    for (const char* name : {"1000000.prn", "1000000.info"}) {
        struct stat st {};
        ASSERT_EQ(stat((dir / "spool" / name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0644u) << name;
    }
}
