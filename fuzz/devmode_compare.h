// Comparing two device modes of this driver by the settings a device mode carries back into
// the driver when an application hands it in again.
#pragma once

#include "driver/common/selfdmode.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace k7::fuzz {

// Whether a private field's byte is carried back by a device mode. The public part always
// announces the default media type; the custom size travels only with paper code 256, which
// a converted device mode never shows (the code has no media row). The print processor's
// options travel only with a pages-per-sheet value that the print processor lists, and
// collate also while the public part offers it.
inline bool Carried(std::size_t offset, bool nup_listed, bool collate_offered) {
    using drv::Field;
    auto in = [offset](std::initializer_list<Field> fields) {
        return std::any_of(fields.begin(), fields.end(), [offset](Field field) {
            const auto at = static_cast<std::size_t>(field);
            return offset >= at && offset < at + 4;
        });
    };
    if (in({Field::MediaType, Field::CustomWidth, Field::CustomLength})) return false;
    if (in({Field::NupPages, Field::NupOption, Field::ReversePageOrder, Field::BookletPrint})) return nup_listed;
    if (in({Field::Collate})) return nup_listed || collate_offered;
    return true;
}

// The first 344 bytes of a device mode handed back and of what came back equal in every
// byte the first carries; nup_list is what the printer's print processor lists.
inline bool SameSettings(std::span<const std::uint8_t> handed, std::span<const std::uint8_t> back,
                         std::span<const std::int32_t> nup_list) {
    const auto pages =
        static_cast<std::int32_t>(ddi::LoadU32(handed.data() + static_cast<std::size_t>(drv::Field::NupPages)));
    const bool nup_listed = std::find(nup_list.begin(), nup_list.end(), pages) != nup_list.end();
    const bool collate_offered = ddi::LoadU32(handed.data() + ddi::devmode::kFields) & ddi::devmode::kFieldCollate;
    for (std::size_t i = 0; i < drv::kDevModeSize; ++i)
        if (Carried(i, nup_listed, collate_offered) && handed[i] != back[i]) return false;
    return true;
}

}  // namespace k7::fuzz
