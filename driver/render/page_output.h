// Page output: encoding a page or band into the printer's page data stream, and the
// buffered spool writer with its job status bits.
#pragma once

#include "driver/common/page_stream.h"
#include "driver/render/device_state.h"

#include <cstdint>
#include <span>

namespace k7::render {

inline constexpr std::size_t kLineBytes = drv::page_stream::kLineBytes;
inline constexpr std::size_t kHeadDots = drv::page_stream::kHeadDots;
inline constexpr std::size_t kBlankLines = drv::page_stream::kBlankLines;

// Buffered write of the job's bytes; 1 while no write of the job has failed.
int RtgWriteSpool(DeviceState& device, const std::uint8_t* bytes, std::uint32_t length);
// Room for `length` bytes at the end of the pending output, flushed first as a buffered
// write of that length would be; the caller fills it at once. nullptr when such a write
// would not be buffered: the bytes then go through RtgWriteSpool.
std::uint8_t* RtgSpoolRoom(DeviceState& device, std::uint32_t length);
// Writes out the pending bytes; 1 while no write of the job has failed.
int RtgWriteSpoolFlash(DeviceState& device);

// Encodes and writes the current band of the page bitmap record (the whole page when not
// banded). Nothing is written while the suppress flag is set. 0 when the band cannot be
// encoded within the device's buffers or a write failed.
int UdgSendPageMemory(DeviceState& device);

// Inverts a one-bit bitmap's bytes (32-bit words a row) or an eight-bit bitmap's bytes.
void RtgInvertPageBitmap(BitmapRecord& bitmap);

// A one-bit image of dots (a set bit prints) of which `rows` rows exist; every read outside
// the rows or the row length yields no dots.
struct DotImage {
    const std::uint8_t* bits = nullptr;
    std::size_t stride = 0;
    std::int32_t rows = 0;
    std::uint8_t Byte(std::int64_t row, std::int64_t column) const {
        return row >= 0 && row < rows && column >= 0 && static_cast<std::size_t>(column) < stride
                   ? bits[static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(column)]
                   : 0;
    }
};

// Rotates byte column `column` (8 pixels wide) into 8 lines of line_bytes bytes each:
// line k is pixel column 8 * column + k read from row 8 * line_bytes - 1 up to row 0.
void RtgTrans01PageBitmap270(const DotImage& image, std::span<std::uint8_t> buffer, std::int32_t column,
                             std::int32_t line_bytes);
// One 16-byte head line from a source line of `dots` dots (ceil(dots / 8) bytes): the middle
// 128 dots of a longer line, or a shorter line centred.
void BuildLine(std::span<const std::uint8_t> source, std::int32_t dots, std::span<std::uint8_t, kLineBytes> line);
// Reverses the bits of every byte.
void UdgCnvLSBMSB(std::span<std::uint8_t> line);
// Reverses the byte order of each of `count` lines of `length` bytes that is not all zero.
void UdgCnvLineBytePos(std::uint8_t* lines, std::size_t length, std::size_t count);
// 1 when every byte is 0.
int UdgNullChk(std::span<const std::uint8_t> bytes);

}  // namespace k7::render
