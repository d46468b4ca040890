// Command record builders: exact bytes, minimum capacities, range refusals.
#include "editor/core/command_records.h"

#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

using namespace k7::editor;
using k7::test::BytesEqual;
using k7::test::Hex;

namespace {

using Build = std::function<bool(char* buffer, std::size_t capacity, std::size_t* length)>;

// Pairs a record descriptor (name, letter, length, minimum capacity) with a builder call and the
// bytes it must produce.
struct Built {
    const CommandRecord& record;
    Build build;
    std::string bytes;
};

// A double-byte character takes two bytes of a name field that counts bytes, not characters.
const std::string kSjisTe = "\x83\x65";  // one double-byte character of code page 932

// Each record is ESC, a letter and ASCII digits. Line count and the L alignment are written plus
// one: line count 0 gives '1', alignment 2 gives '3'. N and L lengths are hundredths of a
// millimetre in five digits, cut rather than rounded: 12.349 gives 01234. Store-file names are
// padded with spaces to 16 or 8 bytes and cut beyond. Print writes media, size and two-digit sets:
// 0, 5, 10 gives "0510"; sizes 9 with media 5 and -1 with media 3 are written as 0.
const Built kBuilt[] = {
    {kClearMemoryRecord, [](char* b, std::size_t c, std::size_t* n) { return MakeClearMemoryCmd(b, c, n); }, Hex("1B 44")},
    {kDirectionRecord, [](char* b, std::size_t c, std::size_t* n) { return MakeDirectionCmd(b, c, 2, n); }, Hex("1B 46 32")},
    {kFrameRecord, [](char* b, std::size_t c, std::size_t* n) { return MakeFrameCmd(b, c, 5, n); }, Hex("1B 4B 35")},
    {kLineCountRecord, [](char* b, std::size_t c, std::size_t* n) { return MakeLineCountCmd(b, c, 0, n); }, Hex("1B 47 31")},
    {kLineCountRecord, [](char* b, std::size_t c, std::size_t* n) { return MakeLineCountCmd(b, c, 1, n); }, Hex("1B 47 32")},
    {kCharSizeRecord, [](char* b, std::size_t c, std::size_t* n) { return MakeCharSizeCmd(b, c, 3, n); }, Hex("1B 53 33")},
    {kCharSpacingRecord, [](char* b, std::size_t c, std::size_t* n) { return MakeCharSpacingCmd(b, c, 1, n); }, Hex("1B 50 31")},
    // "Y" ignores the length, but the alignment must still be valid.
    {kAutoLengthRecord, [](char* b, std::size_t c, std::size_t* n) { return MakeLengthCmd(b, c, 0, 999.0, 4, n); }, Hex("1B 59")},
    {kCentredLengthRecord, [](char* b, std::size_t c, std::size_t* n) { return MakeLengthCmd(b, c, 1, 8.0, 0, n); }, "\x1BN00800"},
    {kCentredLengthRecord, [](char* b, std::size_t c, std::size_t* n) { return MakeLengthCmd(b, c, 1, 150.0, 0, n); }, "\x1BN15000"},
    {kCentredLengthRecord, [](char* b, std::size_t c, std::size_t* n) { return MakeLengthCmd(b, c, 1, 25.0, 0, n); }, Hex("1B 4E 30 32 35 30 30")},
    {kCentredLengthRecord, [](char* b, std::size_t c, std::size_t* n) { return MakeLengthCmd(b, c, 1, 12.349, 0, n); }, "\x1BN01234"},
    {kLeftLengthRecord, [](char* b, std::size_t c, std::size_t* n) { return MakeLengthCmd(b, c, 1, 25.0, 2, n); }, Hex("1B 4C 30 32 35 30 30 33")},
    {kLeftLengthRecord, [](char* b, std::size_t c, std::size_t* n) { return MakeLengthCmd(b, c, 1, 40.0, 4, n); }, "\x1BL040005"},
    {kRepeatRecord, [](char* b, std::size_t c, std::size_t* n) { return MakeRepeatCmd(b, c, 100, n); }, "\x1BR100"},
    {kRepeatRecord, [](char* b, std::size_t c, std::size_t* n) { return MakeRepeatCmd(b, c, 7, n); }, "\x1BR007"},
    {kSecondLineRecord, [](char* b, std::size_t c, std::size_t* n) { return MakeSecondLineCmd(b, c, n); }, Hex("1B 43")},
    {kEndOfPageRecord, [](char* b, std::size_t c, std::size_t* n) { return MakeEndOfPageCmd(b, c, n); }, Hex("1B 45")},
    {kStoreFileRecord, [](char* b, std::size_t c, std::size_t* n) { return MakeStoreFileCmd(b, c, 1, "AB", NameField::Bytes16, n); },
     Hex("1B 4D 31 41 42") + std::string(14, ' ')},
    {kStoreFileRecord,
     [](char* b, std::size_t c, std::size_t* n) {
         // Four double-byte characters fill 8 of the 16 name bytes, leaving 8 spaces of padding.
         return MakeStoreFileCmd(b, c, 2, kSjisTe + kSjisTe + kSjisTe + kSjisTe, NameField::Bytes16, n);
     },
     "\x1BM2" + kSjisTe + kSjisTe + kSjisTe + kSjisTe + std::string(8, ' ')},
    {kStoreFileRecord,
     [](char* b, std::size_t c, std::size_t* n) { return MakeStoreFileCmd(b, c, 0, "ABCDEFGHIJKLMNOPQRS", NameField::Bytes16, n); },
     "\x1BM0ABCDEFGHIJKLMNOP"},
    {kStoreFile8Record, [](char* b, std::size_t c, std::size_t* n) { return MakeStoreFileCmd(b, c, 0, "AB", NameField::Bytes8, n); },
     "\x1BM0AB      "},
    {kStoreFile8Record,
     [](char* b, std::size_t c, std::size_t* n) { return MakeStoreFileCmd(b, c, 0, "ABCDEFGHIJ", NameField::Bytes8, n); },
     "\x1BM0ABCDEFGH"},
    {kPrintMemoryRecord, [](char* b, std::size_t c, std::size_t* n) { return MakePrintCmd(b, c, 5, 9, 3, n); }, Hex("1B 49 35 30 30 33")},
    {kPrintMemoryRecord, [](char* b, std::size_t c, std::size_t* n) { return MakePrintCmd(b, c, 0, 5, 10, n); }, "\x1BI0510"},
    {kPrintMemoryRecord, [](char* b, std::size_t c, std::size_t* n) { return MakePrintCmd(b, c, 6, 4, 1, n); }, "\x1BI6401"},
    {kPrintMemoryRecord, [](char* b, std::size_t c, std::size_t* n) { return MakePrintCmd(b, c, 3, -1, 2, n); }, "\x1BI3002"},
};

// Filler that marks bytes a builder has not written.
constexpr char kSentinel = '\xAA';

}  // namespace

// A builder writes exactly the record's length and zeroes the rest of the buffer, so no filler
// survives anywhere in the 300 bytes; the trace drops the leading ESC.
TEST(CommandRecords, BuildTheExactBytesAndZeroFillTheBuffer) {
    for (const Built& c : kBuilt) {
        SCOPED_TRACE(std::string(c.record.name) + ": " + c.bytes.substr(1));
        // Checks the table against the descriptor before building.
        ASSERT_EQ(c.bytes.size(), c.record.length);
        ASSERT_EQ(c.bytes[1], c.record.letter);
        std::string buffer(300, kSentinel);
        std::size_t length = 0;
        ASSERT_TRUE(c.build(buffer.data(), buffer.size(), &length));
        EXPECT_EQ(length, c.record.length);
        EXPECT_TRUE(BytesEqual(c.bytes, buffer.substr(0, length)));
        EXPECT_EQ(buffer.find_first_not_of('\0', length), std::string::npos);
    }
}

TEST(CommandRecords, TakeExactlyTheMinimumCapacity) {
    for (const Built& c : kBuilt) {
        SCOPED_TRACE(std::string(c.record.name) + ": " + c.bytes.substr(1));
        // The minimum capacity is enough to build the record.
        std::string buffer(c.record.min_capacity, kSentinel);
        std::size_t length = 0;
        EXPECT_TRUE(c.build(buffer.data(), buffer.size(), &length));
        EXPECT_EQ(buffer.size(), c.record.min_capacity);
        // One byte less is refused and leaves the buffer as it was.
        std::string small(c.record.min_capacity - 1, kSentinel);
        length = 77;
        EXPECT_FALSE(c.build(small.data(), small.size(), &length));
        EXPECT_EQ(small, std::string(c.record.min_capacity - 1, kSentinel));
        EXPECT_EQ(length, 77u);
        // A null buffer or a null length pointer is refused whatever the capacity.
        EXPECT_FALSE(c.build(nullptr, 300, &length));
        EXPECT_FALSE(c.build(buffer.data(), buffer.size(), nullptr));
    }
}

// Each case sits just past a value the table above builds: direction 2 builds, 3 and -1 do not;
// repeat 7 and 100 build, 0 and 101 do not; length 8 to 150 builds, 7.99, 150.01 and NaN do not.
// Sizes depend on the media: -1 builds with media 3 but not media 4.
TEST(CommandRecords, RefuseValuesOutsideTheirRangesAndLeaveTheBuffer) {
    struct Refused {
        const char* what;
        Build build;
    } cases[] = {
        {"direction 3", [](char* b, std::size_t c, std::size_t* n) { return MakeDirectionCmd(b, c, 3, n); }},
        {"direction -1", [](char* b, std::size_t c, std::size_t* n) { return MakeDirectionCmd(b, c, -1, n); }},
        {"frame 6", [](char* b, std::size_t c, std::size_t* n) { return MakeFrameCmd(b, c, 6, n); }},
        {"line count 2", [](char* b, std::size_t c, std::size_t* n) { return MakeLineCountCmd(b, c, 2, n); }},
        {"size 6", [](char* b, std::size_t c, std::size_t* n) { return MakeCharSizeCmd(b, c, 6, n); }},
        {"spacing 3", [](char* b, std::size_t c, std::size_t* n) { return MakeCharSpacingCmd(b, c, 3, n); }},
        {"cut length 2", [](char* b, std::size_t c, std::size_t* n) { return MakeLengthCmd(b, c, 2, 20.0, 0, n); }},
        {"automatic, lettering 5", [](char* b, std::size_t c, std::size_t* n) { return MakeLengthCmd(b, c, 0, 20.0, 5, n); }},
        {"length 7.99", [](char* b, std::size_t c, std::size_t* n) { return MakeLengthCmd(b, c, 1, 7.99, 0, n); }},
        {"length 150.01", [](char* b, std::size_t c, std::size_t* n) { return MakeLengthCmd(b, c, 1, 150.01, 1, n); }},
        {"length NaN", [](char* b, std::size_t c, std::size_t* n) { return MakeLengthCmd(b, c, 1, std::numeric_limits<double>::quiet_NaN(), 0, n); }},
        {"repeat 0", [](char* b, std::size_t c, std::size_t* n) { return MakeRepeatCmd(b, c, 0, n); }},
        {"repeat 101", [](char* b, std::size_t c, std::size_t* n) { return MakeRepeatCmd(b, c, 101, n); }},
        {"folder 3", [](char* b, std::size_t c, std::size_t* n) { return MakeStoreFileCmd(b, c, 3, "AB", NameField::Bytes16, n); }},
        {"folder -1", [](char* b, std::size_t c, std::size_t* n) { return MakeStoreFileCmd(b, c, -1, "AB", NameField::Bytes16, n); }},
        {"ESC in name", [](char* b, std::size_t c, std::size_t* n) { return MakeStoreFileCmd(b, c, 0, "A\x1B" "D", NameField::Bytes16, n); }},
        {"media 7", [](char* b, std::size_t c, std::size_t* n) { return MakePrintCmd(b, c, 7, 0, 1, n); }},
        {"tube size 6", [](char* b, std::size_t c, std::size_t* n) { return MakePrintCmd(b, c, 0, 6, 1, n); }},
        {"clear tube size -1", [](char* b, std::size_t c, std::size_t* n) { return MakePrintCmd(b, c, 4, -1, 1, n); }},
        {"shrink tube size 5", [](char* b, std::size_t c, std::size_t* n) { return MakePrintCmd(b, c, 1, 5, 1, n); }},
        {"label size 3", [](char* b, std::size_t c, std::size_t* n) { return MakePrintCmd(b, c, 2, 3, 1, n); }},
        {"terminal size 5", [](char* b, std::size_t c, std::size_t* n) { return MakePrintCmd(b, c, 6, 5, 1, n); }},
        {"sets 0", [](char* b, std::size_t c, std::size_t* n) { return MakePrintCmd(b, c, 5, 0, 0, n); }},
        {"sets 11", [](char* b, std::size_t c, std::size_t* n) { return MakePrintCmd(b, c, 2, 1, 11, n); }},
    };
    // A refusal writes nothing and leaves *length at 77.
    for (const Refused& c : cases) {
        std::string buffer(300, kSentinel);
        std::size_t length = 77;
        EXPECT_FALSE(c.build(buffer.data(), buffer.size(), &length)) << c.what;
        EXPECT_EQ(buffer, std::string(300, kSentinel)) << c.what;
        EXPECT_EQ(length, 77u) << c.what;
    }
}
