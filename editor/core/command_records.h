// Printer command records: ESC, one letter, fixed-width ASCII parameters; their builders.
#pragma once

#include <cstddef>
#include <string_view>

namespace k7::editor {

inline constexpr char kEscape = 0x1B;

// The fixed layout of one record: ESC, letter, then length - 2 parameter bytes. There is no
// terminator, length field or checksum; min_capacity is the smallest buffer its builder takes.
struct CommandRecord {
    std::string_view name;
    char letter;
    std::size_t length;
    std::size_t min_capacity;
};

inline constexpr CommandRecord kClearMemoryRecord{"Clear memory", 'D', 2, 2};
inline constexpr CommandRecord kDirectionRecord{"Print direction", 'F', 3, 4};
inline constexpr CommandRecord kFrameRecord{"Frame", 'K', 3, 4};
inline constexpr CommandRecord kLineCountRecord{"Line count", 'G', 3, 4};
inline constexpr CommandRecord kCharSizeRecord{"Character size", 'S', 3, 4};
inline constexpr CommandRecord kCharSpacingRecord{"Character spacing", 'P', 3, 4};
inline constexpr CommandRecord kAutoLengthRecord{"Automatic length", 'Y', 2, 9};
inline constexpr CommandRecord kCentredLengthRecord{"Set length, centred", 'N', 7, 9};
inline constexpr CommandRecord kLeftLengthRecord{"Set length, left aligned", 'L', 8, 9};
inline constexpr CommandRecord kRepeatRecord{"Repeat count", 'R', 5, 6};
inline constexpr CommandRecord kSecondLineRecord{"Second line", 'C', 2, 2};
inline constexpr CommandRecord kEndOfPageRecord{"End of page", 'E', 2, 2};
inline constexpr CommandRecord kStoreFileRecord{"Store file", 'M', 19, 20};
inline constexpr CommandRecord kStoreFile8Record{"Store file, 8-byte name", 'M', 11, 12};
inline constexpr CommandRecord kPrintMemoryRecord{"Print memory", 'I', 6, 7};

// Every record the editor sends (the store-file record with its 16-byte name), by letter
// for readers of a job's bytes.
inline constexpr CommandRecord kSentRecords[] = {
    kClearMemoryRecord, kDirectionRecord, kFrameRecord,      kLineCountRecord,
    kCharSizeRecord,    kCharSpacingRecord, kAutoLengthRecord, kCentredLengthRecord,
    kLeftLengthRecord,  kRepeatRecord,    kSecondLineRecord, kEndOfPageRecord,
    kStoreFileRecord,   kPrintMemoryRecord,
};

// Set lengths in millimetres the length record accepts.
inline constexpr double kMinSetLength = 8.0;
inline constexpr double kMaxSetLength = 150.0;
// Width of the store-file record's name field.
enum class NameField : std::size_t { Bytes16 = 16, Bytes8 = 8 };

// Every builder writes one record at the start of buffer and puts its length in *length.
// It checks first: buffer and length present, capacity at least the record's min_capacity,
// every value in range. On failure it returns false and leaves buffer and *length untouched;
// on success the whole buffer is zero-filled before the record is written.

// "D": clear the printer's memory.
bool MakeClearMemoryCmd(char* buffer, std::size_t capacity, std::size_t* length);
// "F" d: print direction 0..2.
bool MakeDirectionCmd(char* buffer, std::size_t capacity, int direction, std::size_t* length);
// "K" d: frame 0..5.
bool MakeFrameCmd(char* buffer, std::size_t capacity, int frame, std::size_t* length);
// "G" d: LineCount 0..1, sent as the number of lines "1" or "2".
bool MakeLineCountCmd(char* buffer, std::size_t capacity, int line_count, std::size_t* length);
// "S" d: character size 0..5.
bool MakeCharSizeCmd(char* buffer, std::size_t capacity, int size, std::size_t* length);
// "P" d: character spacing 0..2.
bool MakeCharSpacingCmd(char* buffer, std::size_t capacity, int spacing, std::size_t* length);
// cut_length 0: "Y". cut_length 1: "N" with the length in hundredths of a millimetre (5 digits)
// when lettering is 0, else "L" with those digits and the left margin digit "2".."5".
// lettering must be 0..4 in every form; length_mm (8.0..150.0, truncated after * 100) is
// checked only for cut_length 1.
bool MakeLengthCmd(char* buffer, std::size_t capacity, int cut_length, double length_mm, int lettering,
                   std::size_t* length);
// "R" nnn: repeat count 1..100.
bool MakeRepeatCmd(char* buffer, std::size_t capacity, int repeat, std::size_t* length);
// "C": the second line's text follows.
bool MakeSecondLineCmd(char* buffer, std::size_t capacity, std::size_t* length);
// "E": end of page.
bool MakeEndOfPageCmd(char* buffer, std::size_t capacity, std::size_t* length);
// "M" f name: folder index 0..2 (folder number 1..3); the name's bytes cut to the field and
// padded with spaces. A name byte below 0x20 is refused so a name can never carry a command.
bool MakeStoreFileCmd(char* buffer, std::size_t capacity, int folder_index, std::string_view name, NameField field,
                      std::size_t* length);
// "I" t s nn: print media index 0..6, size position within that medium's size list ("0" for
// the media without sizes, whose size is not checked), sets 1..10.
bool MakePrintCmd(char* buffer, std::size_t capacity, int media_index, int size_position, int sets,
                  std::size_t* length);

}  // namespace k7::editor
