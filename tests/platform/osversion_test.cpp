// The version query and its override.
#include "platform/osversion.h"
#include "platform/utf16.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace k7::platform {
namespace {

// The override text has the form major.minor.build followed by an optional product word.
TEST(OsVersion, ParsesTheOverride) {
    auto v = ParseOsVersion("5.2.3790 server");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->major, 5u);
    EXPECT_EQ(v->minor, 2u);
    EXPECT_EQ(v->build, 3790u);
    EXPECT_EQ(v->product, OsProduct::kServer);
    // The build may be left out, and the word "other" sets the family instead of the product.
    EXPECT_EQ(ParseOsVersion("4.0 other")->family, OsFamily::kOther);
    // The parse rejects empty text, a single number, a trailing dot, four parts, non-digits, an
    // unknown word and a sign.
    for (const char* bad : {"", "6", "6.", "6.1.2.3", "x.1", "6.1 desktop", "-1.0"}) EXPECT_FALSE(ParseOsVersion(bad)) << bad;
}

// With no K7_OS_VERSION the query reports NT 6.1. A parseable override replaces that, and one that
// does not parse is ignored.
TEST(OsVersion, LinuxIsNt61UnlessOverridden) {
    unsetenv("K7_OS_VERSION");
    OsVersion v = QueryOsVersion();
    EXPECT_EQ(v.family, OsFamily::kNt);
    EXPECT_EQ(v.major, 6u);
    EXPECT_EQ(v.minor, 1u);
    setenv("K7_OS_VERSION", "5.0", 1);
    EXPECT_EQ(QueryOsVersion().major, 5u);
    setenv("K7_OS_VERSION", "garbage", 1);
    EXPECT_EQ(QueryOsVersion().major, 6u);
    unsetenv("K7_OS_VERSION");
}

TEST(Utf16, RoundTripsAndReplacesBrokenSequences) {
    EXPECT_EQ(Utf8ToUtf16("K-7Duo \xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80"), u"K-7Duo \u00FC\u20AC\U0001F600");
    EXPECT_EQ(Utf16ToUtf8(u"\u00FC\u20AC\U0001F600"), "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80");
    // Each broken sequence becomes one U+FFFD: the invalid 0xFF byte, and the 0xC3 lead byte cut
    // off at the end.
    EXPECT_EQ(Utf8ToUtf16("a\xFF" "b\xC3"), u"a\uFFFDb\uFFFD");
    // The overlong two-byte form is not accepted as one character, so each of its two bytes
    // becomes its own replacement.
    EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");
    // A lone surrogate converts to EF BF BD, which is the UTF-8 form of U+FFFD.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace k7::platform
