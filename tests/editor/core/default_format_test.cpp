// The default format in the profile: built-in defaults, range repair, raw reading, key order.
#include "editor/core/default_format.h"

#include "tests/support/golden.h"

#include <gtest/gtest.h>

using namespace k7::editor;
using k7::platform::Profile;
using k7::test::ReadFile;
using k7::test::WriteFile;

// A profile file that does not exist gives the built-in values: CharacterSize 3, CutLengthVal 8
// and RepeatPrint 1, with every other field 0. The loader's result and a default-constructed
// PageFormat agree.
TEST(DefaultFormat, EmptyProfileGivesTheBuiltInDefaults) {
    k7::test::TempDir dir;
    Profile profile(dir / "none.conf");
    EXPECT_EQ(LoadDefaultFormat(profile), (PageFormat{0, 0, 3, 0, 0, 0, 8, 0, 1}));
    EXPECT_EQ(DefaultFormat(profile).Get(), PageFormat{});
}

// Each stored value outside its range makes the loader fall back to that key's built-in value.
// CutLengthVal accepts 150 but resets 7 and 151 to 8, and RepeatPrint resets both 0 and 101 to 1.
// ReadProfileFormat returns the stored number unchanged.
TEST(DefaultFormat, OutOfRangeValuesAreRepairedOnlyByTheLoader) {
    struct Case {
        const char* key;
        int stored, loaded;
    } cases[] = {
        {"CharacterSize", 9, 3}, {"RepeatPrint", 0, 1},   {"RepeatPrint", 101, 1}, {"CutLengthVal", 7, 8},
        {"CutLengthVal", 151, 8}, {"PrintFrame", 6, 0},   {"PrintDirection", -1, 0}, {"LineCount", 2, 0},
        {"CharacterSpacing", 3, 0}, {"CutLength", 2, 0},  {"Lettering", 5, 0},     {"CutLengthVal", 150, 150},
    };
    for (const Case& c : cases) {
        k7::test::TempDir dir;
        Profile profile(dir / "p.conf");
        profile.WriteInt("Format", c.key, c.stored);
        // Finding the key in kFormatFields gives a member pointer, so both results are compared on
        // the same member.
        const FormatField* field = nullptr;
        for (const FormatField& f : kFormatFields)
            if (std::string_view(f.key) == c.key) field = &f;
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(LoadDefaultFormat(profile).*field->member, c.loaded) << c.key << "=" << c.stored;
        EXPECT_EQ(ReadProfileFormat(profile).*field->member, c.stored) << c.key << "=" << c.stored;
    }
}

TEST(DefaultFormat, WriterKeyOrder) {
    k7::test::TempDir dir;
    Profile profile(dir / "p.conf");
    WriteDefaultFormat(profile, PageFormat{2, 5, 4, 0, 1, 1, 120, 3, 42});
    // The keys are written in a fixed order that puts Lettering and RepeatPrint before
    // CutLengthVal, unlike the brace order of the PageFormat, where 120 comes before 3 and 42.
    EXPECT_EQ(ReadFile(dir / "p.conf"),
              "[Format]\nPrintDirection=2\nPrintFrame=5\nCharacterSize=4\nLineCount=0\nCharacterSpacing=1\n"
              "CutLength=1\nLettering=3\nRepeatPrint=42\nCutLengthVal=120\n");
    EXPECT_EQ(LoadDefaultFormat(profile), (PageFormat{2, 5, 4, 0, 1, 1, 120, 3, 42}));
}

// Set changes only the copy held in memory; Reload reads the profile again, which drops the
// PrintFrame of 2 and restores the stored CharacterSize.
TEST(DefaultFormat, ApplicationCopyChangesUntilReloaded) {
    k7::test::TempDir dir;
    WriteFile(dir / "p.conf", "[Format]\nCharacterSize=1\n");
    DefaultFormat defaults(Profile(dir / "p.conf"));
    EXPECT_EQ(defaults.Get().CharacterSize, 1);
    PageFormat other;
    other.PrintFrame = 2;
    defaults.Set(other);
    EXPECT_EQ(defaults.Get(), other);
    defaults.Reload();
    EXPECT_EQ(defaults.Get().CharacterSize, 1);
    EXPECT_EQ(defaults.Get().PrintFrame, 0);
}
