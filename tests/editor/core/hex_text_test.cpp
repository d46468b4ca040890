// ParseHexText cases, including wrap-around of long texts.
#include "editor/core/hex_text.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

TEST(ParseHexText, Cases) {
    k7::platform::CodePage latin(1252), sjis(932);
    struct Case {
        std::string text;
        std::int32_t expected;
    } cases[] = {
        {" ff ", 255}, {"", 0}, {" \t\r\n\v\f", 0}, {"1G", 16}, {"7FFFFFFF", 0x7FFFFFFF},
        {"FFFFFFFF", -1}, {"100000000", 0}, {"123456789ABCDEF0123", static_cast<std::int32_t>(0xCDEF0123u)}, {"a b", 0xA0B},
    };
    for (const Case& c : cases) EXPECT_EQ(k7::editor::ParseHexText(c.text, latin), c.expected) << c.text;
    // In 932 the trail byte 0x61 ("a") of a double-byte character is not upper-cased to a digit.
    EXPECT_EQ(k7::editor::ParseHexText("\x82\x61" "1", sjis), 1);
    EXPECT_EQ(k7::editor::ParseHexText("\x82\x61" "1", latin), 0xA1);
}
