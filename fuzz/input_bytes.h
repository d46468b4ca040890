// Taking a harness's choices from the front of its input: whatever runs short reads as zeros,
// so every input, however short, is a valid run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace k7::fuzz {

class InputBytes {
public:
    InputBytes(const std::uint8_t* data, std::size_t size) : rest_(data, size) {}

    std::uint8_t U8() {
        if (rest_.empty()) return 0;
        std::uint8_t v = rest_[0];
        rest_ = rest_.subspan(1);
        return v;
    }
    std::uint16_t U16() {
        std::uint16_t low = U8();
        return static_cast<std::uint16_t>(low | U8() << 8);
    }
    // Up to n bytes, fewer when the input ends.
    std::span<const std::uint8_t> Take(std::size_t n) {
        std::span<const std::uint8_t> taken = rest_.first(n < rest_.size() ? n : rest_.size());
        rest_ = rest_.subspan(taken.size());
        return taken;
    }
    std::span<const std::uint8_t> Rest() const { return rest_; }

private:
    std::span<const std::uint8_t> rest_;
};

}  // namespace k7::fuzz
