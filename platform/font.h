// The built-in bitmap font: 96 glyphs for the character codes 32 to 127, each an 8 x 16 cell,
// kept as readable rows ('#' a set pixel, '.' a clear one) so the shapes can be read and edited.
#pragma once

namespace pondfall {

inline constexpr int glyphwidth = 8;
inline constexpr int glyphheight = 16;
inline constexpr int firstglyph = 32;
inline constexpr int glyphcount = 96;

// Row `row` (0 at the top) of the glyph for `code`, 8 characters of '#' and '.';
// nullptr when code is outside 32..127 or row outside 0..15.
const char* glyphrow(int code, int row);

}  // namespace pondfall
