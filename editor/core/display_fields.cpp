// Display field texts: the first identifier of a value's group plus the value.
#include "editor/core/display_fields.h"

#include "editor/core/messages.h"
#include "editor/core/strings.h"

namespace k7::editor {
namespace {

// value indexes the run of identifiers from first_id to last_id; anything outside 0 to last_id -
// first_id gives an empty text, e.g. PrintDirection 2 gives kIdPrintDirection + 2 and 3 gives "".
std::string TextOf(int first_id, int last_id, std::int32_t value) {
    if (value < 0 || value > last_id - first_id) return {};
    return std::string(text::ById(first_id + value));
}

}  // namespace

DisplayTexts DisplayTextsOf(const PageFormat& f) {
    using namespace text;
    // Set length 1 shows CutLengthVal in millimetres; 0 takes the single text at kIdCutLength, and
    // any other value shows empty; the frame stays a number.
    return {
        TextOf(kIdPrintDirection, kIdPrintDirection + 2, f.PrintDirection),
        f.PrintFrame,
        f.CutLength == 1 ? FormatMessage(kSetLengthMm, f.CutLengthVal) : TextOf(kIdCutLength, kIdCutLength, f.CutLength),
        TextOf(kIdLettering, kIdLettering + 4, f.Lettering),
        TextOf(kIdCharacterSize, kIdCharacterSize + 5, f.CharacterSize),
        TextOf(kIdCharacterSpacing, kIdCharacterSpacing + 2, f.CharacterSpacing),
        TextOf(kIdLineCount, kIdLineCount + 1, f.LineCount),
    };
}

}  // namespace k7::editor
