// Page record operations and the page body's byte form.
#include "editor/core/page.h"

#include "editor/core/archive.h"

namespace k7::editor {

// Each row gives the profile key, the member, the range, and the default and replacement values.
// The row order is the stored order used by both Serialize methods.
const FormatField kFormatFields[9] = {
    {"PrintDirection", &PageFormat::PrintDirection, 0, 2, 0, 0},
    {"PrintFrame", &PageFormat::PrintFrame, 0, 5, 0, 0},
    {"CharacterSize", &PageFormat::CharacterSize, 0, 5, 3, 3},
    {"LineCount", &PageFormat::LineCount, 0, 1, 0, 0},
    {"CharacterSpacing", &PageFormat::CharacterSpacing, 0, 2, 0, 0},
    {"CutLength", &PageFormat::CutLength, 0, 1, 0, 0},
    {"CutLengthVal", &PageFormat::CutLengthVal, 8, 150, 8, 8},
    {"Lettering", &PageFormat::Lettering, 0, 4, 0, 0},
    {"RepeatPrint", &PageFormat::RepeatPrint, 1, 100, 1, 1},
};

bool FormatInRange(const PageFormat& format) {
    for (const FormatField& f : kFormatFields) {
        // Reads each value through its member pointer, and the first value outside its range gives
        // false.
        std::int32_t v = format.*f.member;
        if (v < f.min || v > f.max) return false;
    }
    return true;
}

void CPageObj::ResetFormat(const PageFormat& defaults) {
    // Assigns only the PageFormat base, then clears both lines and Reserved.
    Format() = defaults;
    FirstLine.clear();
    SecondLine.clear();
    Reserved = 0;
}

void CPageObj::CopyFrom(const CPageObj* source, const PageFormat& defaults) {
    if (source)
        *this = *source;
    else
        ResetFormat(defaults);
}

// SecondLine counts only when LineCount is 1, since only then is the page two-lined.
bool CPageObj::HoldsLettering() const { return !FirstLine.empty() || (LineCount == 1 && !SecondLine.empty()); }

// The reader must take the fields in exactly this order: the nine values in table order, the two
// lines, then Reserved.
void CPageObj::Serialize(ArchiveWriter& ar) const {
    for (const FormatField& f : kFormatFields) ar.WriteInt32(this->*f.member);
    ar.WriteString(FirstLine);
    ar.WriteString(SecondLine);
    ar.WriteInt32(Reserved);
}

bool CPageObj::Serialize(ArchiveReader& ar) {
    for (const FormatField& f : kFormatFields)
        if (!ar.ReadInt32(&(this->*f.member))) return false;
    return ar.ReadString(&FirstLine) && ar.ReadString(&SecondLine) && ar.ReadInt32(&Reserved);
}

}  // namespace k7::editor
