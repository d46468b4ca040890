// The page clipboard payload: exact bytes, round trips, and every refused form.
#include "editor/core/page_list_archive.h"

#include "tests/support/golden.h"

#include <gtest/gtest.h>

using namespace k7::editor;
using k7::test::BytesEqual;
using k7::test::Hex;
using PageVector = std::vector<std::unique_ptr<CPageObj>>;

namespace {

// Tests the page clipboard format: WritePageList turns a list of pages into bytes, and
// ReadPageList parses them back, returning false with a reason on failure. The first test pins a
// two-page payload to exact bytes built from a count, a class header and two page bodies. Others
// check round trips, the wider count from 65535 pages, tolerated variants, and a table of refused
// forms and truncations. A refused read leaves the caller's vector as it was, and a successful one
// replaces its contents.
PageVector TwoPages() {
    PageVector pages;
    pages.push_back(std::make_unique<CPageObj>(PageFormat{}));
    pages.back()->FirstLine = "ABC";
    pages.push_back(std::make_unique<CPageObj>(PageFormat{}));
    pages.back()->LineCount = 1;
    pages.back()->FirstLine = "X";
    pages.back()->SecondLine = "Y";
    return pages;
}

// Six bytes precede the eight-character class name, fourteen bytes in all.
const std::string kClassHeader = Hex("FF FF 01 00 08 00") + "CPageObj";
const std::string kBody1 = Hex("00000000 00000000 03000000 00000000 00000000 00000000 08000000 00000000 01000000"
                               "03 414243 00 00000000");
const std::string kBody2 = Hex("00000000 00000000 03000000 01000000 00000000 00000000 08000000 00000000 01000000"
                               "01 58 01 59 00000000");
// The payload is a count, the class header before the first body, a short tag before the second
// body, and the second body; each refusal case below changes one of these parts.
const std::string kTwoPages = Hex("02 00") + kClassHeader + kBody1 + Hex("01 80") + kBody2;

void ExpectSamePages(const PageVector& expected, const PageVector& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    // ASSERT_EQ inside a void helper returns from the helper only, so a size mismatch skips the
    // per-page comparison while the calling test goes on.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(*expected[i], *actual[i]) << "page " << i + 1;
}

}  // namespace

TEST(PageListArchive, TwoPagesExactBytes) {
    PageVector pages = TwoPages();
    EXPECT_TRUE(BytesEqual(kTwoPages, WritePageList(pages)));
    PageVector back;
    std::string reason;
    ASSERT_TRUE(ReadPageList(kTwoPages, &back, &reason)) << reason;
    ExpectSamePages(pages, back);
}

TEST(PageListArchive, RoundTrips) {
    PageVector empty;
    // An empty list writes just the count.
    EXPECT_TRUE(BytesEqual(Hex("00 00"), WritePageList(empty)));

    PageVector pages = TwoPages();
    auto odd = std::make_unique<CPageObj>(PageFormat{});
    odd->PrintDirection = -5;  // the archive carries any value; checks belong to its users
    odd->Reserved = 0x12345678;
    odd->FirstLine = std::string(300, 'L');
    odd->SecondLine = "\x83\x65\x83\x65";
    pages.push_back(std::move(odd));
    // back holds a page before each read, so the equal-size check shows that a successful read
    // replaces the vector's contents rather than appending to them.
    for (PageVector* list : {&empty, &pages}) {
        PageVector back;
        back.push_back(std::make_unique<CPageObj>());
        std::string reason;
        ASSERT_TRUE(ReadPageList(WritePageList(*list), &back, &reason)) << reason;
        ExpectSamePages(*list, back);
    }
}

TEST(PageListArchive, CountsFrom65535TakeThirtyTwoBits) {
    PageVector pages;
    for (int i = 0; i < 65535; ++i) pages.push_back(std::make_unique<CPageObj>(PageFormat{}));
    std::string bytes = WritePageList(pages);
    // From 65535 pages the count takes six bytes instead of two; only that prefix and the class
    // header after it are compared.
    EXPECT_TRUE(BytesEqual(Hex("FF FF FF FF 00 00") + kClassHeader, bytes.substr(0, 6 + kClassHeader.size())));
    PageVector back;
    std::string reason;
    ASSERT_TRUE(ReadPageList(bytes, &back, &reason)) << reason;
    EXPECT_EQ(back.size(), 65535u);
}

TEST(PageListArchive, AcceptsAnySchemaAndIgnoresBytesAfterTheLastPage) {
    std::string other_schema = kTwoPages;
    // Byte 4 lies inside the class header, past the two count bytes; the read accepts any value
    // there.
    other_schema[4] = 0x07;
    // Bytes after the last page are ignored.
    for (const std::string& bytes : {other_schema, kTwoPages + std::string(4096, '\0')}) {
        PageVector back;
        std::string reason;
        ASSERT_TRUE(ReadPageList(bytes, &back, &reason)) << reason;
        ExpectSamePages(TwoPages(), back);
    }
}

TEST(PageListArchive, RefusesEveryOtherForm) {
    const std::string count2 = Hex("02 00");
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"first page by class reference", count2 + Hex("01 80") + kBody1 + Hex("01 80") + kBody2},
        {"first page by object reference", count2 + Hex("01 00") + kBody1 + Hex("01 80") + kBody2},
        {"32-bit tag", count2 + Hex("FF 7F 01 80 00 00") + kBody1 + Hex("01 80") + kBody2},
        {"second new-class tag", count2 + kClassHeader + kBody1 + kClassHeader + kBody2},
        {"reference to a second class", count2 + kClassHeader + kBody1 + Hex("02 80") + kBody2},
        {"reference to the first page", count2 + kClassHeader + kBody1 + Hex("02 00") + kBody2},
        {"another class name", count2 + Hex("FF FF 01 00 08 00") + "CPageObX" + kBody1 + Hex("01 80") + kBody2},
        {"longer class name", count2 + Hex("FF FF 01 00 09 00") + "CPageObjX" + kBody1 + Hex("01 80") + kBody2},
        {"class name longer than the data", Hex("01 00 FF FF 01 00 FF FF") + "CPageObj" + kBody1},
        {"count beyond the data", Hex("03 00") + kTwoPages.substr(2)},
        {"32-bit count beyond the data", Hex("FF FF FF FF FF FF") + kTwoPages.substr(2)},
        {"16-bit characters in a page body", Hex("01 00") + kClassHeader + kBody1.substr(0, 36) + Hex("FF FE FF 01 41 00 00 00000000")},
    };
    // Each read starts with one page in the vector, so a size of 1 afterwards shows that a refused
    // read leaves it untouched; every refusal must also give a reason.
    for (const Case& c : cases) {
        PageVector pages;
        pages.push_back(std::make_unique<CPageObj>());
        std::string reason;
        EXPECT_FALSE(ReadPageList(c.bytes, &pages, &reason)) << c.what;
        EXPECT_FALSE(reason.empty()) << c.what;
        EXPECT_EQ(pages.size(), 1u) << c.what;
    }
}

TEST(PageListArchive, RefusesEveryTruncation) {
    // Every prefix shorter than the full payload, the empty one included, must be refused with a
    // reason and no pages.
    for (std::size_t size = 0; size < kTwoPages.size(); ++size) {
        PageVector pages;
        std::string reason;
        EXPECT_FALSE(ReadPageList(kTwoPages.substr(0, size), &pages, &reason)) << size;
        EXPECT_FALSE(reason.empty()) << size;
        EXPECT_TRUE(pages.empty()) << size;
    }
}

TEST(PageListArchive, ReasonsSayWhatIsWrong) {
    // Offset 61 is 2 count bytes plus 14 header bytes plus the 45-byte first body, which is where
    // the second header starts; offset 2 is just after the count.
    struct Case {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {Hex("02 00") + kClassHeader + kBody1 + kClassHeader + kBody2, "page 2 has the tag 0xFFFF at offset 61"},
        {Hex("E8 03") + kTwoPages.substr(2), "the page count 1000 is larger than the data can hold"},
        {Hex("01 00 FF FF 01 00 08 00") + "CPageObX" + kBody1, "the class is \"CPageObX\", not \"CPageObj\" at offset 2"},
    };
    for (const Case& c : cases) {
        PageVector pages;
        std::string reason;
        EXPECT_FALSE(ReadPageList(c.bytes, &pages, &reason));
        EXPECT_EQ(reason, c.reason);
    }
}
