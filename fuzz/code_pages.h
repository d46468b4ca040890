// The five code pages, picked by a number, so one harness covers single- and double-byte text.
#pragma once

#include "platform/codepage.h"

#include <cstddef>

namespace k7::fuzz {

inline const platform::CodePage& CodePageFor(std::size_t n) {
    static const platform::CodePage pages[] = {platform::CodePage(932), platform::CodePage(936),
                                               platform::CodePage(949), platform::CodePage(950),
                                               platform::CodePage(1252)};
    return pages[n % 5];
}

}  // namespace k7::fuzz
