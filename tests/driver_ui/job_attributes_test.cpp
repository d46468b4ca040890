// DrvQueryJobAttributes: who does pages per sheet, page order and copies, and the block of
// each level read and written only as far as that level has it.
#include "tests/driver_ui/ui_fixture.h"

#include "driver/ui/job_attributes.h"

#include <vector>

namespace k7::test {
namespace {

// Print processor N-up values 1, 2, 4, 6, 9 and 16 (bit j lists j + 1).
constexpr std::uint32_t kNupValues = 0x812B;

// Fixture whose Query helper fills the caller's block with 0xAA before each call, so every 32-bit
// field the driver leaves alone reads back as kUntouched.
class JobAttributesTest : public UiTest {
protected:
    struct Answer {
        int result = 0;
        ui::JobAttributes attributes;
    };
    // Level 1 with the caller's fields all 0xAAAAAAAA.
    Answer Query(DevMode& job, std::uint32_t level = 1) {
        // The block is exactly the size of the asked level, so the size check passes and every
        // byte the driver skips keeps 0xAA.
        std::vector<std::uint8_t> block(ui::JobAttributesSize(level), 0xAA);
        Answer a;
        a.result = DrvQueryJobAttributes(&printer_, job.Data(), drv::kDevModeSize, level, block.data(), block.size());
        // Decoded even when the call returns 0, so tests can see which fields kept the 0xAA
        // pattern.
        a.attributes = ui::LoadJobAttributes(block, level);
        return a;
    }
    static constexpr std::uint32_t kUntouched = 0xAAAAAAAA;
};

// One row: the private pages-per-sheet value and option, an optional public value, and the
// expected job and driver pages per sheet and border flags.
struct SplitCase {
    const char* what;
    std::int32_t nup_pages;
    std::int32_t nup_option;
    std::int32_t public_nup;  // 0: as the driver made it
    std::uint32_t job_nup, driver_nup, border;
};

TEST_F(JobAttributesTest, PagesPerSheet) {
    // Arguments are the listed N-up values, the processor's page order and its copy limit, as the
    // other tests set them.
    StorePrintProcCaps(kNupValues, 0, 9999);
    const SplitCase cases[] = {
        {"4 up", 4, 0, 0, 4, 1, 1},
        {"4 up without borders", 4, 1, 0, 4, 1, 0},
        {"one-up asked by the job", 4, 1, 2, 1, 1, 1},
        {"a value the print processor lacks", 3, 0, 0, 1, 1, 1},
        {"none", 0, 0, 0, 1, 1, 1},
    };
    // Traced rows: private 4 with option 0 gives job 4, driver 1, border 1; option 1 clears the
    // border. A public value of 2 turns private 4 into job 1. An unlisted 3, or 0, also gives job
    // 1.
    for (const SplitCase& c : cases) {
        DevMode job = Default();
        job.Private(drv::Field::NupPages, c.nup_pages).Private(drv::Field::NupOption, c.nup_option);
        // The public field is written only for a nonzero row, so the other rows keep what Default
        // produced.
        if (c.public_nup) job.record.SetU32(dm::kNup, static_cast<std::uint32_t>(c.public_nup));
        Answer a = Query(job);
        EXPECT_EQ(a.result, 1) << c.what;
        EXPECT_EQ(a.attributes.job_pages_per_sheet, c.job_nup) << c.what;
        EXPECT_EQ(a.attributes.driver_pages_per_sheet, c.driver_nup) << c.what;
        EXPECT_EQ(a.attributes.border_flags, c.border) << c.what;
        // Page order is not offered by default: the print processor keeps the order.
        EXPECT_EQ(a.attributes.job_page_order, 0u) << c.what;
        EXPECT_EQ(a.attributes.driver_page_order, 0u) << c.what;
    }
}

TEST_F(JobAttributesTest, Copies) {
    struct Case {
        std::uint32_t limit;
        std::int16_t copies;
        std::int16_t collate;
        std::uint32_t job, driver;
    };
    // Traced rows: with limit 9999, 3 uncollated copies give job 3 and driver 10, but collated
    // give driver 1. At limit 10, 10 copies give 10 on both sides whatever the collate. Limit 2
    // with 5 collated copies gives 5 and 5. A single copy gives 1 and 1.
    const Case cases[] = {
        {9999, 3, 0, 3, 10}, {9999, 3, 1, 3, 1}, {10, 10, 0, 10, 10}, {10, 10, 1, 10, 10},
        {9999, 1, 0, 1, 1},  {2, 5, 1, 5, 5},
    };
    for (const Case& c : cases) {
        StorePrintProcCaps(kNupValues, 0, c.limit);
        DevMode job = Default();
        job.Copies(c.copies).Collate(c.collate);
        Answer a = Query(job);
        EXPECT_EQ(a.result, 1);
        EXPECT_EQ(a.attributes.job_copies, c.job) << c.copies << " copies, collate " << c.collate << ", limit " << c.limit;
        EXPECT_EQ(a.attributes.driver_copies, c.driver) << c.copies << " copies, collate " << c.collate;
        EXPECT_EQ(dm::View(job.Span()).I16(dm::kCollate), c.collate);  // the job's collate is the record's
    }
}

TEST_F(JobAttributesTest, TheDriverMakesEveryCopyWhenTheCopySelectorSaysSo) {
    // A copy selector of 0 makes driver copies equal job copies, 4 and 4, even with collate on.
    StoreWith({{drv::Field::CopySelect, 0}});
    StorePrintProcCaps(kNupValues, 0, 9999);
    DevMode job = Default();
    job.Copies(4).Collate(1);
    Answer a = Query(job);
    EXPECT_EQ(a.result, 1);  // pages per sheet is still offered
    EXPECT_EQ(a.attributes.job_copies, 4u);
    EXPECT_EQ(a.attributes.driver_copies, 4u);
    EXPECT_EQ(dm::View(job.Span()).I16(dm::kCollate), 1);
}

TEST_F(JobAttributesTest, PageOrder) {
    // Page order is only offered once its selector is 1.
    StoreWith({{drv::Field::PageOrderSelect, 1}});
    struct Case {
        std::uint32_t processor_order;
        std::int32_t reverse, booklet;
        std::uint32_t job_order;
    };
    // Rows are processor order, reverse, booklet and expected job order. Only processor order 1
    // with reverse set gives 1. Processor order 0, or 3 without reverse, gives 0, and so does 3
    // with booklet on.
    for (const Case& c : {Case{1, 1, 0, 1}, Case{0, 1, 0, 0}, Case{3, 0, 0, 0}, Case{3, 1, 1, 0}}) {
        StorePrintProcCaps(kNupValues, c.processor_order, 9999);
        DevMode job = Default();
        // Page order travels with a pages-per-sheet value the print processor lists.
        job.Private(drv::Field::NupPages, 1)
            .Private(drv::Field::ReversePageOrder, c.reverse)
            .Private(drv::Field::BookletPrint, c.booklet);
        Answer a = Query(job);
        EXPECT_EQ(a.result, 1);
        EXPECT_EQ(a.attributes.job_page_order, c.job_order) << c.processor_order << " " << c.reverse;
        // The driver side never takes page order in these rows.
        EXPECT_EQ(a.attributes.driver_page_order, 0u);
    }
}

TEST_F(JobAttributesTest, NothingOfferedOrNoPrintProcessorLeavesTheFields) {
    DevMode job = Default();
    Answer a = Query(job);  // no capability value stored
    EXPECT_EQ(a.result, 0);
    EXPECT_EQ(a.attributes.job_copies, kUntouched);
    StorePrintProcCaps(kNupValues, 0, 9999);
    // All three selectors off at level 4: the call returns 0, and the pages-per-sheet, border and
    // copy fields keep 0xAA.
    StoreWith({{drv::Field::NupSelect, 0}, {drv::Field::PageOrderSelect, 0}, {drv::Field::CopySelect, 0}});
    job = Default();
    a = Query(job, 4);
    EXPECT_EQ(a.result, 0);
    EXPECT_EQ(a.attributes.job_pages_per_sheet, kUntouched);
    EXPECT_EQ(a.attributes.border_flags, kUntouched);
    EXPECT_EQ(a.attributes.driver_copies, kUntouched);
    // The level's own fields are written all the same.
    EXPECT_EQ(a.attributes.colour_optimisation, 0u);
    EXPECT_EQ(a.attributes.duplex_flags, 2u);
}

// Each level's block is read and written only as far as it goes, and level 4 gets the same
// fields on every operating system.
TEST_F(JobAttributesTest, LevelsKeepToTheirBlocks) {
    StorePrintProcCaps(kNupValues, 0, 9999);
    // Each level is checked under both system versions, because level 4 must come out the same on
    // each.
    for (const char* version : {"5.1", "6.1"}) {
        RunAs(version);
        for (std::uint32_t level = 1; level <= 4; ++level) {
            // The block is 64 bytes, but the call is told only the level's size, so any write past
            // it shows up as a changed byte.
            std::vector<std::uint8_t> block(64, 0xAA);
            DevMode job = Default();
            ASSERT_EQ(DrvQueryJobAttributes(&printer_, job.Data(), 344, level, block.data(), ui::JobAttributesSize(level)),
                      1);
            const std::size_t size = ui::JobAttributesSize(level);
            for (std::size_t i = size; i < block.size(); ++i)
                ASSERT_EQ(block[i], 0xAA) << "level " << level << " wrote byte " << i;
            ui::JobAttributes a = ui::LoadJobAttributes(block, level);
            EXPECT_EQ(a.job_copies, 1u);
            if (level >= 2) {
                EXPECT_EQ(a.colour_optimisation, 0u);
            }
            if (level >= 3) {
                // Level 3 adds print quality and y resolution, both 300 for the default record.
                EXPECT_EQ(a.print_quality, 300);
                EXPECT_EQ(a.y_resolution, 300);
            }
            if (level == 4) {
                EXPECT_EQ(a.duplex_flags, 2u) << version;
                EXPECT_EQ(a.pages_per_sheet_direction, 1u) << version;
                EXPECT_EQ(a.booklet_flags, 0u) << version;
                EXPECT_EQ(a.horizontal_scaling, 100u) << version;
                EXPECT_EQ(a.vertical_scaling, 100u) << version;
            }
        }
    }
}

TEST_F(JobAttributesTest, RefusedCalls) {
    DevMode job = Default();
    std::vector<std::uint8_t> block(56);
    // Levels 0 and 5 both fail with the invalid-level error. The error is cleared first so the
    // check sees what this call set.
    for (std::uint32_t level : {0u, 5u}) {
        ddi::SetLastError(0);
        EXPECT_EQ(DrvQueryJobAttributes(&printer_, job.Data(), 344, level, block.data(), block.size()), 0);
        EXPECT_EQ(ddi::GetLastError(), ddi::kErrorInvalidLevel);
    }
    ddi::SetLastError(0);
    // Level 4 with 55 bytes is refused as an invalid parameter, not as an invalid level.
    EXPECT_EQ(DrvQueryJobAttributes(&printer_, job.Data(), 344, 4, block.data(), 55), 0);
    EXPECT_EQ(ddi::GetLastError(), ddi::kErrorInvalidParameter);
    EXPECT_EQ(DrvQueryJobAttributes(nullptr, job.Data(), 344, 1, block.data(), 28), 0);  // no printer name
}

}  // namespace
}  // namespace k7::test
