// A spool output that takes every byte and keeps none, so benchmarks time the driver alone.
#pragma once

#include "driver/ddi/engine/spool_output.h"

#include <cstdint>

namespace k7::bench {

class Discard : public ddi::SpoolOutput {
public:
    bool Write(const std::uint8_t*, std::uint32_t count, std::uint32_t* written) override {
        *written = count;
        return true;
    }
};

}  // namespace k7::bench
