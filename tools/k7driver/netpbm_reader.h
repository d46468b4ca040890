// Reading the text header of a PBM or PGM image: numbers between white space and comments.
#pragma once

#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>

namespace k7::tool {

// Walks the bytes after the two-byte magic number; never reads past their end.
class NetpbmReader {
public:
    explicit NetpbmReader(std::string_view bytes) : bytes_(bytes), pos_(bytes.size() < 2 ? bytes.size() : 2) {}

    // Skips white space and comments.
    void SkipSpace() {
        while (pos_ < bytes_.size()) {
            if (bytes_[pos_] == '#') {
                while (pos_ < bytes_.size() && bytes_[pos_] != '\n') ++pos_;
            } else if (std::isspace(static_cast<unsigned char>(bytes_[pos_]))) {
                ++pos_;
            } else {
                break;
            }
        }
    }
    // A decimal number of at most INT32_MAX after white space; nullopt otherwise.
    std::optional<std::int32_t> Number() {
        SkipSpace();
        std::int64_t value = 0;
        const std::size_t start = pos_;
        while (pos_ < bytes_.size() && std::isdigit(static_cast<unsigned char>(bytes_[pos_])) && value <= INT32_MAX)
            value = value * 10 + (bytes_[pos_++] - '0');
        if (pos_ == start || value > INT32_MAX) return std::nullopt;
        return static_cast<std::int32_t>(value);
    }
    std::string_view Rest() const { return bytes_.substr(pos_); }
    void Advance(std::size_t n) { pos_ += n; }
    // The single white-space byte that ends a binary image's header.
    bool TakeOneSpace() {
        if (pos_ >= bytes_.size() || !std::isspace(static_cast<unsigned char>(bytes_[pos_]))) return false;
        ++pos_;
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t pos_;
};

}  // namespace k7::tool
