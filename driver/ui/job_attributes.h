// The job attribute block the spooler gets from DrvQueryJobAttributes: who does pages per
// sheet, page order and copies, by level (1 to 4), and its byte layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace k7::ui {

// Block sizes of levels 1 to 4; level 1 is the first seven fields.
inline constexpr std::size_t kJobAttributesSize[] = {28, 32, 36, 56};
inline constexpr std::uint32_t kMaxJobAttributesLevel = 4;

// Page order flags.
inline constexpr std::uint32_t kOrderReverse = 0x1;
inline constexpr std::uint32_t kOrderBooklet = 0x2;

struct JobAttributes {
    std::uint32_t job_pages_per_sheet = 0;     // 0
    std::uint32_t driver_pages_per_sheet = 0;  // 4
    std::uint32_t border_flags = 0;            // 8: 0 print borders, 1 none
    std::uint32_t job_page_order = 0;          // 12
    std::uint32_t driver_page_order = 0;       // 16
    std::uint32_t job_copies = 0;              // 20
    std::uint32_t driver_copies = 0;           // 24
    std::uint32_t colour_optimisation = 0;     // 28, level 2 on
    std::uint16_t print_quality = 0;           // 32, level 3 on
    std::uint16_t y_resolution = 0;            // 34, level 3 on
    std::uint32_t duplex_flags = 0;            // 36, level 4
    std::uint32_t pages_per_sheet_direction = 0;  // 40, level 4
    std::uint32_t booklet_flags = 0;           // 44, level 4
    std::uint32_t horizontal_scaling = 0;      // 48, level 4, percent
    std::uint32_t vertical_scaling = 0;        // 52, level 4, percent
};

// The block size of a level, 0 for a level without one.
std::size_t JobAttributesSize(std::uint32_t level);
// Reads the fields of a level from its block (at least JobAttributesSize(level) bytes).
JobAttributes LoadJobAttributes(std::span<const std::uint8_t> block, std::uint32_t level);
// Writes the fields of a level into its block.
void StoreJobAttributes(const JobAttributes& attributes, std::span<std::uint8_t> block, std::uint32_t level);

}  // namespace k7::ui
