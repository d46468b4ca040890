// The page record: nine format values, two lines of lettering in the code page, and Reserved.
#pragma once

#include <cstdint>
#include <string>

namespace k7::editor {

class ArchiveWriter;
class ArchiveReader;

// The nine format values, in their stored order; also the application's default format.
struct PageFormat {
    std::int32_t PrintDirection = 0;    // 0 "Hor/Hor char", 1 "Vert/Vert char", 2 "Vert/Hor char"
    std::int32_t PrintFrame = 0;        // 0 none, 1..5 frame shapes
    std::int32_t CharacterSize = 3;     // 0..5, "2mm Half" .. "6mm Norm"
    std::int32_t LineCount = 0;         // lines minus one
    std::int32_t CharacterSpacing = 0;  // 0 "Narrow", 1 "Medium", 2 "Wide"
    std::int32_t CutLength = 0;         // 0 "Automatic", 1 "Specify"
    std::int32_t CutLengthVal = 8;      // set length in mm, 8..150
    std::int32_t Lettering = 0;         // 0 "Centered", 1..4 "Left 2mm".."Left 5mm"
    std::int32_t RepeatPrint = 1;       // "Continuous" count, 1..100

    bool operator==(const PageFormat&) const = default;
};

// A valid range of one format value, and what a loader puts in place of a value outside it.
struct FormatField {
    const char* key;                     // profile key, also the field's name
    std::int32_t PageFormat::*member;
    std::int32_t min, max, default_value, replacement;
};
// The nine fields in stored order.
extern const FormatField kFormatFields[9];

// True when every value lies in its range.
bool FormatInRange(const PageFormat& format);

class CPageObj : public PageFormat {
public:
    static constexpr const char* kClassName = "CPageObj";
    static constexpr std::uint16_t kSchema = 1;

    CPageObj() = default;
    explicit CPageObj(const PageFormat& defaults) { ResetFormat(defaults); }

    std::string FirstLine;   // bytes in the code page
    std::string SecondLine;  // printed only with LineCount 1
    std::int32_t Reserved = 0;

    // The default format's nine values, empty lines, Reserved 0.
    void ResetFormat(const PageFormat& defaults);
    // Copies everything from source; with no source behaves as ResetFormat(defaults).
    void CopyFrom(const CPageObj* source, const PageFormat& defaults);

    PageFormat& Format() { return *this; }
    const PageFormat& Format() const { return *this; }
    std::string& Line(int index) { return index == 0 ? FirstLine : SecondLine; }
    const std::string& Line(int index) const { return index == 0 ? FirstLine : SecondLine; }

    // FirstLine is not empty, or two lines and SecondLine is not empty.
    bool HoldsLettering() const;

    // The page body: nine 32-bit values, two counted strings, Reserved.
    void Serialize(ArchiveWriter& ar) const;
    // False when the body is cut short; the page is then partly overwritten.
    bool Serialize(ArchiveReader& ar);

    bool operator==(const CPageObj&) const = default;
};

}  // namespace k7::editor
