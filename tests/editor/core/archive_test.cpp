// Counted strings and integers of the archive, and bounded reading.
#include "editor/core/archive.h"
#include "editor/core/page.h"
#include "platform/codepage.h"

#include "tests/support/golden.h"

#include <gtest/gtest.h>

using namespace k7::editor;
using k7::test::BytesEqual;
using k7::test::Hex;

// Lengths up to 254 take one byte; FF then a 16-bit little-endian length covers 255 to 65533; FF
// FF FF then a 32-bit length takes the rest, e.g. 70000 = 0x11170 gives 70 11 01 00. 65534 already
// takes the 32-bit form, since the 16-bit values FFFE and FFFF introduce other forms.
TEST(Archive, CountedStringForms) {
    struct Case {
        std::size_t length;
        std::string prefix;
    } cases[] = {
        {0, Hex("00")}, {254, Hex("FE")}, {255, Hex("FF FF 00")}, {300, Hex("FF 2C 01")},
        {65533, Hex("FF FD FF")}, {65534, Hex("FF FF FF FE FF 00 00")}, {70000, Hex("FF FF FF 70 11 01 00")},
    };
    for (const Case& c : cases) {
        ArchiveWriter w;
        std::string text(c.length, 'x');
        w.WriteString(text);
        EXPECT_TRUE(BytesEqual(c.prefix + text, w.Bytes())) << c.length;
        ArchiveReader r(w.Bytes());
        std::string back;
        ASSERT_TRUE(r.ReadString(&back)) << c.length;
        EXPECT_EQ(back, text);
        EXPECT_TRUE(r.AtEnd());
    }
}

TEST(Archive, SixteenBitStringsConvertToTheCodePage) {
    k7::platform::CodePage sjis(932);
    // FF FE FF flags 16-bit characters, and 02 counts characters, not bytes.
    std::string bytes = Hex("FF FE FF 02 41 00 C6 30");  // "A" and U+30C6
    ArchiveReader r(bytes, &sjis);
    std::string text;
    ASSERT_TRUE(r.ReadString(&text));
    EXPECT_EQ(text, "A\x83\x65");
    ArchiveReader no_page(bytes);
    // Without a code page a 16-bit string cannot be converted, so it is refused.
    EXPECT_FALSE(no_page.ReadString(&text));
}

TEST(Archive, LengthsLargerThanTheDataAreRefusedWithoutReading) {
    // Each count exceeds the bytes that follow it; the read fails before touching text or moving
    // the position.
    for (std::string bytes : {Hex("05 41 42"), Hex("FF 2C"), Hex("FF FF FF FF FF FF 7F"), Hex("FF FE FF 05 41 00")}) {
        k7::platform::CodePage latin(1252);
        ArchiveReader r(bytes, &latin);
        std::string text = "kept";
        EXPECT_FALSE(r.ReadString(&text));
        EXPECT_EQ(text, "kept");
        EXPECT_EQ(r.Position(), 0u);
    }
    const std::string three_bytes = Hex("01 02 03");  // the reader only views its bytes
    ArchiveReader r(three_bytes);
    std::int32_t v = 0;
    // A 32-bit read needs four bytes; three are refused.
    EXPECT_FALSE(r.ReadInt32(&v));
}

TEST(PageBody, DefaultPageBytes) {
    CPageObj page(PageFormat{});
    page.FirstLine = "ABC";
    ArchiveWriter w;
    page.Serialize(w);
    // Nine 32-bit little-endian values, then the counted "ABC", an empty counted string and a
    // final 32-bit zero.
    EXPECT_TRUE(BytesEqual(Hex("00000000 00000000 03000000 00000000 00000000 00000000 08000000 00000000 01000000"
                               "03 414243 00 00000000"),
                           w.Bytes()));
    ArchiveReader r(w.Bytes());
    CPageObj back;
    ASSERT_TRUE(back.Serialize(r));
    EXPECT_EQ(back, page);
}

TEST(PageRecord, LetteringAndReset) {
    CPageObj page(PageFormat{});
    page.SecondLine = "X";
    EXPECT_FALSE(page.HoldsLettering());  // one line: the second is not printed
    page.LineCount = 1;
    EXPECT_TRUE(page.HoldsLettering());
    PageFormat custom;
    custom.CharacterSize = 5;
    page.Reserved = 9;
    // CopyFrom with no source resets the page to a fresh one in the given format, clearing its
    // text and Reserved.
    page.CopyFrom(nullptr, custom);
    EXPECT_EQ(page, CPageObj(custom));
    EXPECT_TRUE(page.FirstLine.empty() && page.Reserved == 0);
}
