// The built-in font's glyphs, as the data file assets/font.txt draws them: the build turns that
// file into the table here, so a glyph is changed there, without touching code.
#include "platform/font.h"

namespace pondfall {

// The table the build makes from assets/font.txt (cmake/glyphtable.cmake).
extern const char* const fontglyphs[glyphcount][glyphheight];

const char* glyphrow(int code, int row) {
    if (code < firstglyph || code >= firstglyph + glyphcount) return nullptr;
    if (row < 0 || row >= glyphheight) return nullptr;
    return fontglyphs[code - firstglyph][row];
}

}  // namespace pondfall
