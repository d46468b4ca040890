// Code page choice, character walk and conversion.
#include "platform/codepage.h"

#include <gtest/gtest.h>

using k7::platform::CodePage;

// Choose uses the override when it names a page it supports and otherwise falls back to the
// locale. For example, {"437", "ja_JP"} gives 932 from the locale, the empty override in {"",
// "ko"} counts as none, and a null locale gives 1252.
TEST(CodePageChoice, OverrideThenLocale) {
    struct Case {
        const char* override_value;
        const char* locale;
        int expected;
    } cases[] = {
        {"932", "C", 932},          {nullptr, "ja_JP.UTF-8", 932}, {nullptr, "zh_CN.UTF-8", 936},
        {nullptr, "ko_KR.UTF-8", 949}, {nullptr, "zh_TW.Big5", 950}, {nullptr, "zh_HK", 950},
        {nullptr, "de_DE.UTF-8", 1252}, {nullptr, nullptr, 1252},  {"437", "ja_JP", 932},
        {"", "ko", 949},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodePage::Choose(c.override_value, c.locale), c.expected)
            << (c.override_value ? c.override_value : "-") << " " << (c.locale ? c.locale : "-");
    // 437 is refused here, which is why the "437" override in the table above falls through to the
    // locale.
    EXPECT_THROW(CodePage(437), std::invalid_argument);
}

TEST(CodePageWalk, PairsAreOneCharacterAndNeverSplit) {
    CodePage sjis(932);
    // The literal is split after \xA0 because otherwise the hex escape would go on to swallow the
    // B. The bytes are A (0), a pair (1-2), B (3) and a lone lead byte (4).
    std::string text = "A\x82\xA0" "B\x81";  // A, one double-byte character, B, a lone lead byte
    // The lone lead byte at offset 4 has no trail after it, so it counts as a character by itself:
    // 1 + 1 + 1 + 1 = 4.
    EXPECT_EQ(sjis.CountChars(text), 4u);
    EXPECT_EQ(sjis.CharLength(text, 1), 2u);
    // The last character starts at the unpaired lead byte, not one byte earlier inside the pair.
    EXPECT_EQ(sjis.LastCharStart(text), 4u);
    // Two bytes cover A plus only the first byte of the pair, so the prefix stops at 1 rather than
    // ending inside the pair.
    EXPECT_EQ(sjis.PrefixWithin(text, 2), 1u);  // the pair does not fit in 2 bytes after A
    EXPECT_EQ(sjis.PrefixWithin(text, 3), 3u);
    // A trail byte alone is an ordinary character; "\x82\x7F" is not a pair in 932.
    EXPECT_EQ(sjis.CountChars("\x82\x7F"), 2u);

    CodePage latin(1252);
    // Code page 1252 has no pairs, so every one of the five bytes is a character.
    EXPECT_EQ(latin.CountChars(text), 5u);
    EXPECT_FALSE(latin.IsPair(0x82, 0xA0));
}

TEST(CodePageWalk, EachDoubleBytePageKnowsItsPairs) {
    struct Case {
        int page;
        unsigned char lead, trail;
        bool pair;
    } cases[] = {
        {932, 0x81, 0x40, true}, {932, 0xA0, 0x40, false}, {932, 0xE0, 0xFC, true},
        {936, 0xFE, 0x80, true}, {936, 0x81, 0x3F, false}, {949, 0x81, 0x41, true},
        {949, 0x81, 0x5B, false}, {950, 0xA4, 0xA4, true}, {950, 0xA4, 0x80, false},
    };
    // Each case builds its own page object, and streaming the page number identifies which case
    // failed.
    for (const Case& c : cases) EXPECT_EQ(CodePage(c.page).IsPair(c.lead, c.trail), c.pair) << c.page;
}

TEST(CodePageConversion, RoundTripsAndRefusesWhatThePageCannotHold) {
    CodePage sjis(932);
    // FromUtf8 returns an optional that holds the converted bytes when every character fits in the
    // page.
    EXPECT_EQ(sjis.FromUtf8("A\u30c6"), std::string("A\x83\x65"));
    EXPECT_EQ(sjis.ToUtf8("A\x83\x65"), "A\u30c6");
    // A single character the page cannot hold makes the whole conversion return nullopt rather
    // than a partial result.
    EXPECT_FALSE(sjis.FromUtf8("\u0416\u20ac\U0001F600").has_value());
    CodePage latin(1252);
    EXPECT_EQ(latin.FromUtf8("\u20ac"), std::string("\x80"));
    EXPECT_FALSE(latin.FromUtf8("\u30c6").has_value());
    // FromUtf16, unlike FromUtf8, replaces an unmappable character with '?' instead of failing.
    EXPECT_EQ(latin.FromUtf16(u"A\u00e9\u30c6"), "A\xE9?");
    // ToUpper walks the text by characters, so the 0x61 trail byte of the pair is left as it is
    // while single-byte letters are raised.
    EXPECT_EQ(sjis.ToUpper("ab\x82\x61z"), "AB\x82\x61Z");  // 0x61 as a trail byte stays
}
