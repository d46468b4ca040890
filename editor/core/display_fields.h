// The texts of the seven display fields above the grid for one page's format.
#pragma once

#include "editor/core/page.h"

#include <string>

namespace k7::editor {

struct DisplayTexts {
    std::string orientation;      // PrintDirection
    int frame;                    // PrintFrame, drawn as a picture
    std::string set_length;       // "Automatic" or "%dmm"
    std::string alignment;        // Lettering
    std::string character_size;   // CharacterSize
    std::string character_space;  // CharacterSpacing
    std::string lines;            // LineCount
};

// Texts by the string table's identifiers; a value without a text shows empty.
DisplayTexts DisplayTextsOf(const PageFormat& format);

}  // namespace k7::editor
