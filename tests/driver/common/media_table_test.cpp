// Media table lookups and the name copying rule.
#include "driver/common/media_table.h"
#include "driver/common/selfdmode.h"

#include <gtest/gtest.h>

#include <array>

namespace k7::drv {
namespace {

TEST(MediaTable, ListsTheMediaWithTheirCodesAndDigits) {
    SelfDMode record;
    // The table has 27 paper rows, and the tested codes fit row = code - 257: 257 is row 0, 0x10D
    // (269) is row 12 and 283 is the last row, 26.
    EXPECT_EQ(UduGetPaperListCount(record), 27);
    EXPECT_EQ(UduGetPaperListIndex(record, 257), 0);
    EXPECT_EQ(UduGetPaperListIndex(record, 283), 26);
    EXPECT_EQ(UduGetPaperListIndex(record, 0x10D), 12);
    std::array<char16_t, 2> kind, size;
    UduGetPaperListBSyubetu(record, 12, kind);
    UduGetPaperListBSize(record, 12, size);
    // Kind and size each come back as one digit followed by a zero terminator, which fills the
    // two-character buffers exactly.
    EXPECT_EQ(std::u16string(kind.data()), u"2");
    EXPECT_EQ(std::u16string(size.data()), u"1");
    std::int32_t wh[2];
    UduGetPaperListSize(record, 23, wh);
    EXPECT_EQ(wh[0], 85);
    EXPECT_EQ(wh[1], 0);
}

TEST(MediaTable, CodesWithoutRowsAreNotFound) {
    SelfDMode record;
    // Codes one below and one above the paper rows, zero and negatives all give -1.
    for (std::int32_t code : {256, 0, 284, -1}) EXPECT_EQ(UduGetPaperListIndex(record, code), -1) << code;
    // Media type and bin codes are not row offsets: media type 3 sits at row 2 and bin 4 at row 1.
    EXPECT_EQ(UduGetMediaTypeListIndex(record, 4), -1);
    EXPECT_EQ(UduGetMediaTypeListIndex(record, 3), 2);
    EXPECT_EQ(UduGetBinListIndex(record, 4), 1);
    EXPECT_EQ(UduGetBinListIndex(record, 15), -1);
}

TEST(MediaTable, ResolutionAndLimits) {
    SelfDMode record;
    EXPECT_EQ(UduGetDevResoListCount(record), 1);
    EXPECT_EQ(UduGetDevResoListHorz(record, 0), 300);
    EXPECT_EQ(UduGetDevResoListVert(record, 0), 300);
    EXPECT_EQ(UduGetDevResoListHV(record, 0), 424);
    EXPECT_EQ(UduGetCopiesMaxCount(record), 10);
    EXPECT_EQ(UduGetCutMinCount(record), 80);
    EXPECT_EQ(UduGetCutMaxCount(record), 1500);
    EXPECT_EQ(UduGetMediaTypeListCount(record), 3);
    EXPECT_EQ(UdcGetDriverVersion(), 0x0301);
}

TEST(MediaTable, NameCopiesKeepTheirCapacity) {
    SelfDMode record;
    std::array<char16_t, 4> buffer;
    buffer.fill(u'x');
    // A two-character span gets one character and the terminator, and nothing is written past the
    // span, so buffer[2] keeps its fill.
    UduGetPaperListName(record, 0, std::span(buffer).first(2));
    EXPECT_EQ(buffer[0], u'T');
    EXPECT_EQ(buffer[1], 0);
    EXPECT_EQ(buffer[2], u'x');

    buffer.fill(u'x');
    // A zero-length span receives nothing, not even a terminator.
    UduGetPaperListName(record, 0, std::span(buffer).first(0));
    EXPECT_EQ(buffer[0], u'x');

    std::array<char16_t, 64> full;
    UduGetMediaTypeListName(record, 1, full);
    EXPECT_EQ(std::u16string(full.data()), u"Transparency");
}

TEST(MediaTable, SourcesReadyPapersAndOptions) {
    SelfDMode record;
    UdcResetSelfDMode(record, nullptr, u"K-7Duo");
    EXPECT_EQ(UduGetBinListCount(record), 2);
    EXPECT_EQ(UduGetBinListResource(record, 1), 4);
    std::array<char16_t, 24> bin;
    UduGetBinListName(record, 0, bin);
    EXPECT_EQ(std::u16string(bin.data()), u"Cassette");
    EXPECT_EQ(UduGetMediaTypeListResource(record, 2), 3);

    std::array<char16_t, 64> name;
    EXPECT_EQ(UduGetMediaListCount(record), 1);
    UduGetMediaListName(record, 0, name);
    EXPECT_EQ(std::u16string(name.data()), u"Tube 2.5mm");
    // Setting ReadyPaper2 to row 12 adds a second ready paper to the list.
    record.Set(Field::ReadyPaper2, 12);
    EXPECT_EQ(UduGetMediaListCount(record), 2);
    UduGetMediaListName(record, 1, name);
    EXPECT_EQ(std::u16string(name.data()), u"Label 9mm");
    // ReadyPaper1 99 has no row, so the count drops back to one, that entry's name is empty and
    // ReadyPaper2 is no longer listed.
    record.Set(Field::ReadyPaper1, 99);
    EXPECT_EQ(UduGetMediaListCount(record), 1);
    UduGetMediaListName(record, 0, name);
    EXPECT_EQ(std::u16string(name.data()), u"");

    // Orientation follows MarginSide: 270 with the reset value and 90 once it is 0.
    EXPECT_EQ(UduGetOrientation(record), 270);
    record.Set(Field::MarginSide, 0);
    EXPECT_EQ(UduGetOrientation(record), 90);
    // Collate support follows CollateSelect: 1 after reset and 0 once it is cleared.
    EXPECT_EQ(UduSupportCollate(record), 1);
    record.Set(Field::CollateSelect, 0);
    EXPECT_EQ(UduSupportCollate(record), 0);
}

}  // namespace
}  // namespace k7::drv
