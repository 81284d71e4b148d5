// The built-in font: its glyphs as the data file assets/font.txt draws them (the build turns
// that file into the table here, so a glyph is changed there, without touching code), the
// glyphs side by side in one texture, and text drawn from it.
#include "platform/font.h"

#include <vector>

#include "platform/drawing.h"
#include "platform/internal.h"

namespace pondfall {

// The table the build makes from assets/font.txt (cmake/glyphtable.cmake).
extern const char* const fontglyphs[glyphcount][glyphheight];

const char* glyphrow(int code, int row) {
    if (code < firstglyph || code >= firstglyph + glyphcount) return nullptr;
    if (row < 0 || row >= glyphheight) return nullptr;
    return fontglyphs[code - firstglyph][row];
}

namespace {

// The glyphs of codes 32..127 side by side in one strip, white where set, clear elsewhere.
struct GlyphAtlas {
  unsigned generation = 0;
  SDL_Texture* texture = nullptr;
};
GlyphAtlas atlas;

SDL_Texture* glyphatlas() {
  if (atlas.texture && atlas.generation == renderergeneration()) return atlas.texture;
  const int stripwidth = glyphcount * glyphwidth;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(stripwidth) * glyphheight * 4, 0);
  for (int glyph = 0; glyph < glyphcount; ++glyph) {
    for (int row = 0; row < glyphheight; ++row) {
      const char* bits = glyphrow(firstglyph + glyph, row);
      for (int col = 0; col < glyphwidth; ++col) {
        if (!bits || bits[col] != '#') continue;
        std::uint8_t* texel =
            &rgba[(static_cast<std::size_t>(row) * stripwidth + glyph * glyphwidth + col) * 4];
        texel[0] = texel[1] = texel[2] = texel[3] = 255;
      }
    }
  }
  atlas.texture = maketexture(rgba.data(), stripwidth, glyphheight, false);
  atlas.generation = renderergeneration();
  return atlas.texture;
}

}  // namespace

// Each glyph is the atlas cell whose local origin sits 8 pixels further along per character
// drawn, so scale and rotation act about (x, y) on the whole line of text.
void drawtext(const std::string& text, float x, float y) {
  if (DrawCall* call = record(DrawCall::text, x, y, 0.0f, 0.0f)) call->words = text;
  if (!activerenderer()) return;
  const Blend blend = currentblend();
  if (!blend.visible) return;
  SDL_Texture* texture = glyphatlas();
  if (!texture) return;
  int drawn = 0;
  for (const char ch : text) {
    const int code = static_cast<unsigned char>(ch);
    if (code < firstglyph || code >= firstglyph + glyphcount) continue;
    const SDL_Rect cell{(code - firstglyph) * glyphwidth, 0, glyphwidth, glyphheight};
    const Placement at = placement(x, y, static_cast<float>(-drawn * glyphwidth), 0.0f,
                                   static_cast<float>(glyphwidth), static_cast<float>(glyphheight));
    drawtextured(texture, &cell, at, blend);
    ++drawn;
  }
}

}  // namespace pondfall
