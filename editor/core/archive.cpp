// Archive integer and counted-string encodings.
#include "editor/core/archive.h"

#include "platform/codepage.h"

namespace k7::editor {

// Low byte first: 0x1234 is written as 34 12.
void ArchiveWriter::WriteUInt16(std::uint16_t v) {
    WriteUInt8(static_cast<std::uint8_t>(v));
    WriteUInt8(static_cast<std::uint8_t>(v >> 8));
}

// Two 16-bit halves with the low half first, so 0x12345678 is written as 78 56 34 12.
void ArchiveWriter::WriteUInt32(std::uint32_t v) {
    WriteUInt16(static_cast<std::uint16_t>(v));
    WriteUInt16(static_cast<std::uint16_t>(v >> 16));
}

// The bits are kept as they are, so -1 is written as FF FF FF FF.
void ArchiveWriter::WriteInt32(std::int32_t v) { WriteUInt32(static_cast<std::uint32_t>(v)); }

// Lengths 0-254 take one byte. 255-65533 take FF then 16 bits, so 300 gives FF 2C 01. From 65534
// on the form is FF FF FF then 32 bits. The 16-bit slot stops below FFFE because ReadString reads
// FFFE as the 16-bit-character marker and FFFF as the 32-bit escape.
void ArchiveWriter::WriteString(std::string_view text) {
    std::size_t n = text.size();
    if (n < 0xFF) {
        WriteUInt8(static_cast<std::uint8_t>(n));
    } else if (n < 0xFFFE) {
        WriteUInt8(0xFF);
        WriteUInt16(static_cast<std::uint16_t>(n));
    } else {
        WriteUInt8(0xFF);
        WriteUInt16(0xFFFF);
        WriteUInt32(static_cast<std::uint32_t>(n));
    }
    WriteBytes(text);
}

// The view points into the bytes the reader was given, so it stays valid only as long as they do.
bool ArchiveReader::ReadBytes(std::size_t n, std::string_view* out) {
    if (n > Left()) return false;
    *out = bytes_.substr(pos_, n);
    pos_ += n;
    return true;
}

bool ArchiveReader::ReadUInt8(std::uint8_t* v) {
    std::string_view b;
    if (!ReadBytes(1, &b)) return false;
    *v = static_cast<std::uint8_t>(b[0]);
    return true;
}

bool ArchiveReader::ReadUInt16(std::uint16_t* v) {
    std::string_view b;
    if (!ReadBytes(2, &b)) return false;
    *v = static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[0]) | static_cast<std::uint8_t>(b[1]) << 8);
    return true;
}

// Rewinds when the high half is missing, so a failed read consumes nothing.
bool ArchiveReader::ReadUInt32(std::uint32_t* v) {
    std::uint16_t lo, hi;
    std::size_t start = pos_;
    if (!ReadUInt16(&lo) || !ReadUInt16(&hi)) {
        pos_ = start;
        return false;
    }
    *v = static_cast<std::uint32_t>(lo) | static_cast<std::uint32_t>(hi) << 16;
    return true;
}

bool ArchiveReader::ReadInt32(std::int32_t* v) {
    std::uint32_t u;
    if (!ReadUInt32(&u)) return false;
    *v = static_cast<std::int32_t>(u);
    return true;
}

// The length after a first byte: 8-bit, else 16-bit, else 32-bit.
bool ArchiveReader::ReadCount(std::uint8_t first, std::uint64_t* n) {
    // Used for the wide form's count. It escapes to 32 bits only at FFFF, so 16-bit counts up to
    // FFFE are allowed here. It does not rewind on failure; ReadString does.
    if (first < 0xFF) {
        *n = first;
        return true;
    }
    std::uint16_t n16;
    if (!ReadUInt16(&n16)) return false;
    if (n16 < 0xFFFF) {
        *n = n16;
        return true;
    }
    std::uint32_t n32;
    if (!ReadUInt32(&n32)) return false;
    *n = n32;
    return true;
}

bool ArchiveReader::ReadString(std::string* text) {
    // Every failure path below sets pos_ back to start, so a string cut short consumes none of its
    // bytes.
    std::size_t start = pos_;
    std::uint8_t first;
    if (!ReadUInt8(&first)) return false;
    std::uint64_t n = first;
    bool wide = false;
    if (first == 0xFF) {
        std::uint16_t n16;
        if (!ReadUInt16(&n16)) return pos_ = start, false;
        // FF FFFE marks a string stored as 16-bit characters; its own counted length follows.
        if (n16 == 0xFFFE) {
            wide = true;
            std::uint8_t wide_first;
            if (!ReadUInt8(&wide_first) || !ReadCount(wide_first, &n)) return pos_ = start, false;
        } else if (n16 < 0xFFFF) {
            n = n16;
        } else {
            std::uint32_t n32;
            if (!ReadUInt32(&n32)) return pos_ = start, false;
            n = n32;
        }
    }
    // A wide count is in characters of two bytes each, so n = 3 needs 6 bytes.
    std::uint64_t size = wide ? n * 2 : n;
    std::string_view raw;
    // The size is compared with Left() while still 64-bit, before the cast to size_t. Wide strings
    // fail when no code page was given.
    if ((wide && !code_page_) || size > Left() || !ReadBytes(static_cast<std::size_t>(size), &raw))
        return pos_ = start, false;
    if (!wide) {
        text->assign(raw);
        return true;
    }
    std::u16string units(static_cast<std::size_t>(n), u'\0');
    // Each character is little-endian: bytes 41 00 give u'A'.
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<std::uint8_t>(raw[2 * i]) |
                                         static_cast<std::uint8_t>(raw[2 * i + 1]) << 8);
    *text = code_page_->FromUtf16(units);
    return true;
}

}  // namespace k7::editor
