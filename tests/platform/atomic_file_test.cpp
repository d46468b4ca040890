// Whole-file replacement: the temporary files an interrupted save leaves behind are removed
// by a later save into the folder once they are an hour old; other files stay.
#include "platform/atomic_file.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>

namespace k7::platform {
namespace {

namespace fs = std::filesystem;

TEST(AtomicFile, StaleTemporariesOfOurNamingAreRemovedByTheNextSave) {
    k7::test::TempDir dir;
    k7::test::WriteFile(dir / "other.csv", "kept");
    const auto two_hours_ago = fs::file_time_type::clock::now() - std::chrono::hours(2);
    struct Case {
        const char* name;
        bool old;
        bool removed;
    } cases[] = {
        {".doc.ktd.a1B2c3", true, true},     // left by a save of the file being saved
        {".other.csv.Zz9yX8", true, true},   // left by a save of another file in the folder
        {".doc.ktd.q7R8s9", false, false},   // younger than an hour: a save may be under way
        {".profile.backup", true, false},    // no file "profile": not ours
        {".doc.ktd.ab-cde", true, false},    // not mkstemp's letters and digits
        {"doc.ktd.a1B2c3", true, false},     // not hidden
    };
    for (const Case& c : cases) {
        k7::test::WriteFile(dir / c.name, "partial");
        if (c.old) fs::last_write_time(dir / c.name, two_hours_ago);
    }
    ASSERT_TRUE(WriteFileAtomically(dir / "doc.ktd", "new"));
    EXPECT_EQ(k7::test::ReadFile(dir / "doc.ktd"), "new");
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::exists(dir / "other.csv"));
}

// Renaming over the target would turn a device into a plain file (as root even /dev/null)
// and a link into a copy.
TEST(AtomicFile, DevicesAreWrittenInPlaceAndLinksKept) {
    ASSERT_TRUE(WriteFileAtomically("/dev/null", "discarded"));
    struct stat st {};
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));

    k7::test::TempDir dir;
    k7::test::WriteFile(dir / "real.ktd", "old");
    fs::create_symlink("real.ktd", dir / "link.ktd");
    ASSERT_TRUE(WriteFileAtomically(dir / "link.ktd", "new"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.ktd"));
    EXPECT_EQ(k7::test::ReadFile(dir / "real.ktd"), "new");

    EXPECT_FALSE(WriteFileAtomically(dir.Path(), "a folder is not a file"));
}

}  // namespace
}  // namespace k7::platform
