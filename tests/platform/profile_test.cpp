// The INI profile: defaults, values, key order and preserving other content.
#include "platform/profile.h"

#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>

using k7::platform::Profile;

// When the file is missing, every key reads back as the default passed in.
TEST(Profile, MissingFileAndKeysReadAsDefault) {
    k7::test::TempDir dir;
    Profile p(dir / "none.conf");
    EXPECT_EQ(p.GetInt("Format", "CharacterSize", 3), 3);
}

// An existing key is replaced in place. New keys go at the end of their section in write order,
// and a new section is added after a blank line. Comments and other sections stay as they were.
TEST(Profile, WritesKeepOrderSectionsAndForeignLines) {
    k7::test::TempDir dir;
    k7::test::WriteFile(dir / "p.conf", "; note\n[Other]\nA=1\n\n[Format]\nB=2\n");
    Profile p(dir / "p.conf");
    ASSERT_TRUE(p.WriteInt("Format", "Z", 5));
    ASSERT_TRUE(p.WriteInt("Format", "B", -7));
    ASSERT_TRUE(p.WriteInt("Format", "C", 9));
    ASSERT_TRUE(p.WriteInt("New", "K", 1));
    EXPECT_EQ(k7::test::ReadFile(dir / "p.conf"), "; note\n[Other]\nA=1\n\n[Format]\nB=-7\nZ=5\nC=9\n\n[New]\nK=1\n");
    EXPECT_EQ(p.GetInt("Format", "B", 0), -7);
    // Keys are looked up per section, so Z from [Format] is not found under [Other].
    EXPECT_EQ(p.GetInt("Other", "Z", 42), 42);
}

TEST(Profile, MalformedValuesReadAsDefault) {
    k7::test::TempDir dir;
    // Spaces around the value are trimmed. A non-number and a value beyond int range both read as
    // the default, while a leading '+' is accepted.
    k7::test::WriteFile(dir / "p.conf", "[Format]\nA = 12 \nB=x\nC=99999999999\nD=+4\n");
    Profile p(dir / "p.conf");
    EXPECT_EQ(p.GetInt("Format", "A", 0), 12);
    EXPECT_EQ(p.GetInt("Format", "B", 1), 1);
    EXPECT_EQ(p.GetInt("Format", "C", 2), 2);
    EXPECT_EQ(p.GetInt("Format", "D", 0), 4);
}

TEST(Profile, PathFollowsXdgConfigHome) {
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    // The path is XDG_CONFIG_HOME, then the vendor folder, then the application name with ".conf".
    EXPECT_EQ(k7::platform::ProfilePath("Orvella Works", "K-7DuoPC"), "/tmp/cfg/Orvella Works/K-7DuoPC.conf");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/u", 1);
    // Without XDG_CONFIG_HOME, the config folder is .config under HOME.
    EXPECT_EQ(k7::platform::ProfilePath("Orvella Works", "K-7DuoPC"), "/home/u/.config/Orvella Works/K-7DuoPC.conf");
}
