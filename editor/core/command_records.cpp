// Builders of the printer command records.
#include "editor/core/command_records.h"

#include "editor/core/strings.h"

#include <algorithm>
#include <cstring>

namespace k7::editor {
namespace {

// The other builders add fewer parameter bytes than this: the print record 4 and the set-length
// record at most 6.
constexpr std::size_t kMaxParameters = 17;  // store-file: folder digit and 16-byte name

// The parameter bytes of one record, filled by the builder before anything is written.
struct Parameters {
    // Left uninitialised; Write copies out only the first size bytes.
    char bytes[kMaxParameters];
    std::size_t size = 0;

    void Add(char c) { bytes[size++] = c; }
    // value with leading zeros in exactly width digits; value is within range already.
    void AddDigits(int value, int width) {
        // Fills from the last position back, one decimal digit each. For example, 2500 at width 5
        // gives "02500", and repeat 7 at width 3 gives "007".
        for (int i = width - 1; i >= 0; --i, value /= 10) bytes[size + i] = static_cast<char>('0' + value % 10);
        size += width;
    }
};

// Inclusive at both ends.
bool InRange(int value, int min, int max) { return value >= min && value <= max; }

bool BufferFits(const char* buffer, std::size_t capacity, const std::size_t* length, const CommandRecord& record) {
    return buffer && length && capacity >= record.min_capacity;
}

// Zero-fills the buffer and writes ESC, the letter and the parameters.
bool Write(char* buffer, std::size_t capacity, const CommandRecord& record, const Parameters& params,
           std::size_t* length) {
    // The whole capacity is zeroed, not only the record. For most records min_capacity is one more
    // than length, so a zero byte follows the record; the two-byte bare records need exactly their
    // length.
    std::memset(buffer, 0, capacity);
    buffer[0] = kEscape;
    buffer[1] = record.letter;
    std::memcpy(buffer + 2, params.bytes, params.size);
    *length = record.length;
    return true;
}

// A record whose only parameter is '0' + value (or none when no value is given).
bool MakeDigitRecord(char* buffer, std::size_t capacity, const CommandRecord& record, int value, int min, int max,
                     char zero, std::size_t* length) {
    // Every check runs before Write, so a refused call touches neither the buffer nor *length.
    if (!BufferFits(buffer, capacity, length, record) || !InRange(value, min, max)) return false;
    Parameters params;
    // zero is the byte sent for value 0: '0' for most records, '1' for the line count.
    params.Add(static_cast<char>(zero + value));
    return Write(buffer, capacity, record, params, length);
}

bool MakeBareRecord(char* buffer, std::size_t capacity, const CommandRecord& record, std::size_t* length) {
    if (!BufferFits(buffer, capacity, length, record)) return false;
    // With no parameters the record is only ESC and its letter, length 2.
    return Write(buffer, capacity, record, Parameters{}, length);
}

}  // namespace

bool MakeClearMemoryCmd(char* buffer, std::size_t capacity, std::size_t* length) {
    return MakeBareRecord(buffer, capacity, kClearMemoryRecord, length);
}

bool MakeDirectionCmd(char* buffer, std::size_t capacity, int direction, std::size_t* length) {
    return MakeDigitRecord(buffer, capacity, kDirectionRecord, direction, 0, 2, '0', length);
}

bool MakeFrameCmd(char* buffer, std::size_t capacity, int frame, std::size_t* length) {
    return MakeDigitRecord(buffer, capacity, kFrameRecord, frame, 0, 5, '0', length);
}

bool MakeLineCountCmd(char* buffer, std::size_t capacity, int line_count, std::size_t* length) {
    // Line count 0 sends "G1" and 1 sends "G2": the number of lines, not the index.
    return MakeDigitRecord(buffer, capacity, kLineCountRecord, line_count, 0, 1, '1', length);
}

bool MakeCharSizeCmd(char* buffer, std::size_t capacity, int size, std::size_t* length) {
    return MakeDigitRecord(buffer, capacity, kCharSizeRecord, size, 0, 5, '0', length);
}

bool MakeCharSpacingCmd(char* buffer, std::size_t capacity, int spacing, std::size_t* length) {
    return MakeDigitRecord(buffer, capacity, kCharSpacingRecord, spacing, 0, 2, '0', length);
}

bool MakeLengthCmd(char* buffer, std::size_t capacity, int cut_length, double length_mm, int lettering,
                   std::size_t* length) {
    // All three forms share one minimum capacity.
    if (!BufferFits(buffer, capacity, length, kAutoLengthRecord) || !InRange(lettering, 0, 4)) return false;
    // Automatic length takes no parameters and ignores length_mm, but lettering has already had to
    // be 0..4.
    if (cut_length == 0) return Write(buffer, capacity, kAutoLengthRecord, Parameters{}, length);
    // Written as a negated range test so that NaN is refused too.
    if (cut_length != 1 || !(length_mm >= kMinSetLength && length_mm <= kMaxSetLength)) return false;
    Parameters params;
    // The length is truncated, not rounded: 25.0 mm gives 2500, sent as "02500", and 150.0 gives
    // 15000, still five digits.
    params.AddDigits(static_cast<int>(length_mm * 100.0), 5);
    if (lettering == 0) return Write(buffer, capacity, kCentredLengthRecord, params, length);
    // The margin digit is one more than lettering: 1 gives '2' and 4 gives '5', making ESC 'L'
    // plus six bytes, length 8.
    params.Add(static_cast<char>('1' + lettering));
    return Write(buffer, capacity, kLeftLengthRecord, params, length);
}

bool MakeRepeatCmd(char* buffer, std::size_t capacity, int repeat, std::size_t* length) {
    // Three digits cover the whole range: 1 becomes "001" and 100 becomes "100".
    if (!BufferFits(buffer, capacity, length, kRepeatRecord) || !InRange(repeat, 1, 100)) return false;
    Parameters params;
    params.AddDigits(repeat, 3);
    return Write(buffer, capacity, kRepeatRecord, params, length);
}

bool MakeSecondLineCmd(char* buffer, std::size_t capacity, std::size_t* length) {
    return MakeBareRecord(buffer, capacity, kSecondLineRecord, length);
}

bool MakeEndOfPageCmd(char* buffer, std::size_t capacity, std::size_t* length) {
    return MakeBareRecord(buffer, capacity, kEndOfPageRecord, length);
}

bool MakeStoreFileCmd(char* buffer, std::size_t capacity, int folder_index, std::string_view name, NameField field,
                      std::size_t* length) {
    // Both widths use the letter 'M'; only the record's length and min_capacity differ.
    const CommandRecord& record = field == NameField::Bytes16 ? kStoreFileRecord : kStoreFile8Record;
    const auto width = static_cast<std::size_t>(field);
    // Bytes past the field width are cut before the control-byte test, so only the bytes that will
    // be sent are tested.
    std::string_view sent = name.substr(0, width);
    bool has_control = std::any_of(sent.begin(), sent.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    if (!BufferFits(buffer, capacity, length, record) || !InRange(folder_index, 0, 2) || has_control) return false;
    Parameters params;
    params.Add(static_cast<char>('0' + folder_index));
    // The name is padded with spaces to the full width. For example, "AB" in an 8-byte field sends
    // 'A', 'B' and six spaces, so there are always 1 + width parameter bytes.
    for (std::size_t i = 0; i < width; ++i) params.Add(i < sent.size() ? sent[i] : ' ');
    return Write(buffer, capacity, record, params, length);
}

bool MakePrintCmd(char* buffer, std::size_t capacity, int media_index, int size_position, int sets,
                  std::size_t* length) {
    if (!BufferFits(buffer, capacity, length, kPrintMemoryRecord) || !InRange(media_index, 0, text::kPrintMediaCount - 1) ||
        !InRange(sets, 1, 10))
        return false;
    // The allowed size positions depend on the medium chosen. With size_count 0 the size is
    // neither checked nor sent; '0' goes in its place.
    int size_count = text::PrintMediumAt(media_index).size_count;
    if (size_count > 0 && !InRange(size_position, 0, size_count - 1)) return false;
    Parameters params;
    params.Add(static_cast<char>('0' + media_index));
    params.Add(static_cast<char>('0' + (size_count > 0 ? size_position : 0)));
    // For example, media 2, size 1 and sets 7 give the parameters "2107" and a record of length 6.
    params.AddDigits(sets, 2);
    return Write(buffer, capacity, kPrintMemoryRecord, params, length);
}

}  // namespace k7::editor
