// Little-endian object archive: integers, counted strings, bounded reading of untrusted bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace k7::platform {
class CodePage;
}

namespace k7::editor {

// Appends to a byte string.
class ArchiveWriter {
public:
    void WriteUInt8(std::uint8_t v) { bytes_.push_back(static_cast<char>(v)); }
    void WriteUInt16(std::uint16_t v);
    void WriteInt32(std::int32_t v);
    void WriteUInt32(std::uint32_t v);
    void WriteBytes(std::string_view bytes) { bytes_.append(bytes); }
    // n < 255: one byte n; n < 65534: FF, n16; else FF, FFFF, n32. Then the bytes.
    void WriteString(std::string_view text);

    const std::string& Bytes() const { return bytes_; }
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// Reads from a byte span it does not own. Every read checks the bytes left first and
// fails (returning false, consuming nothing more) when they are too few, so no length
// taken from the data is trusted before it is checked against what is there.
class ArchiveReader {
public:
    // code_page converts strings stored as 16-bit characters; without one they are refused.
    explicit ArchiveReader(std::string_view bytes, const platform::CodePage* code_page = nullptr)
        : bytes_(bytes), code_page_(code_page) {}

    bool ReadUInt8(std::uint8_t* v);
    bool ReadUInt16(std::uint16_t* v);
    bool ReadInt32(std::int32_t* v);
    bool ReadUInt32(std::uint32_t* v);
    bool ReadBytes(std::size_t n, std::string_view* out);
    // Any of the three counted forms, or FF FFFE then a counted length in 16-bit characters.
    bool ReadString(std::string* text);

    std::size_t Left() const { return bytes_.size() - pos_; }
    std::size_t Position() const { return pos_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }

private:
    bool ReadCount(std::uint8_t first, std::uint64_t* n);

    std::string_view bytes_;
    std::size_t pos_ = 0;
    const platform::CodePage* code_page_;
};

}  // namespace k7::editor
