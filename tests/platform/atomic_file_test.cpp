// Whole-file replacement: the temporary files an interrupted save leaves behind are removed
// by a later save into the folder once they are an hour old; other files stay.
#include "platform/atomic_file.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace k7::platform
