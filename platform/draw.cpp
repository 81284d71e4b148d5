// The drawing layer over SDL's renderer. Images and text glyphs are textured rectangles placed
// with SDL_RenderCopyExF (the pivot as its centre of rotation, the scale in the rectangle's
// size); an image whose blending leaves transparent texels unseen is drawn from the rectangle
// of it that can show. Ovals and lines are rasterised here, into spans and points, so that
// their pixels are the same on every renderer and the end-pixel rule holds.
#include "platform/draw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/font.h"
#include "platform/image.h"
#include "platform/internal.h"

namespace pondfall {

// A texture lives with its renderer: SDL frees it together with the renderer, so one made on
// an older renderer is only forgotten, never destroyed a second time.
struct Image::Texture {
  unsigned generation = 0;
  SDL_Texture* colour = nullptr;
  SDL_Texture* alphatest = nullptr;  // alpha cut to 0 or 255, for blend mode 1
  float alphatestalpha = -1.0f;      // the drawing alpha that cut was made for
  // The smallest rectangle outside which every texel is transparent, with a margin of one
  // transparent texel where the image is filtered, so that sampling at its edge reads what it
  // reads in the whole image. Empty when nothing can show.
  SDL_Rect shown{0, 0, 0, 0};
  bool failed = false;  // no texture could be made: draw nothing, say it once

  Texture() = default;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture() {
    if (generation != renderergeneration()) return;
    if (colour) SDL_DestroyTexture(colour);
    if (alphatest) SDL_DestroyTexture(alphatest);
  }
};

Image::TextureSlot::TextureSlot(const TextureSlot&) {}

Image::TextureSlot& Image::TextureSlot::operator=(const TextureSlot&) {
  delete texture;  // the pixels are being replaced
  texture = nullptr;
  return *this;
}

Image::TextureSlot::~TextureSlot() { delete texture; }

namespace {

DrawState state;
std::vector<DrawCall>* recording = nullptr;

// Nothing is drawn beyond these: a stretched image is rendered into a scratch surface of
// its full size by some renderers, and coordinates must stay far inside the int range.
constexpr float largestside = 16384.0f;
constexpr float farthest = 1.0e7f;

// How the current state reaches SDL: the blend mode, the alpha as a byte, and whether
// anything is drawn at all.
struct Blend {
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  Uint8 alpha = 255;
  bool alphatest = false;
  bool visible = true;
};

// Alpha is clamped to 0..1 when set, so the byte is in range.
Uint8 tobyte(float unit) { return static_cast<Uint8>(unit * 255.0f + 0.5f); }

// Mode 1 cuts at one half and draws the rest opaque: shapes and glyphs are all-or-nothing;
// images use a copy whose texel alpha has been cut (see alphatesttexture). Values outside
// 1..5 blend like 3.
Blend currentblend() {
  Blend blend;
  blend.alpha = tobyte(state.alpha);
  switch (state.blend) {
    case 1:
      blend.alphatest = true;
      blend.visible = state.alpha >= 0.5f;
      blend.alpha = 255;
      break;
    case 2:
      blend.mode = SDL_BLENDMODE_NONE;
      break;
    case 4:
      blend.mode = SDL_BLENDMODE_ADD;
      break;
    case 5:
      blend.mode = SDL_BLENDMODE_MOD;
      break;
    default:
      break;
  }
  return blend;
}

void record(DrawCall::Kind kind, float x, float y, float w, float h) {
  if (!recording) return;
  DrawCall call;
  call.kind = kind;
  call.x = x;
  call.y = y;
  call.w = w;
  call.h = h;
  call.state = state;
  recording->push_back(call);
}

bool inreach(float v) { return std::isfinite(v) && std::fabs(v) <= farthest; }

SDL_Texture* maketexture(const std::uint8_t* rgba, int width, int height, bool filtered) {
  SDL_Renderer* renderer = activerenderer();
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
  SDL_SetTextureScaleMode(texture, filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return texture;
}

// The shown rectangle of an image's pixels: see Image::Texture::shown.
SDL_Rect shownrect(const Image& image) {
  int left = image.width;
  int top = image.height;
  int right = -1;
  int bottom = -1;
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* row = &image.rgba[static_cast<std::size_t>(y) * image.width * 4];
    for (int x = 0; x < image.width; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  if (right < 0) return SDL_Rect{0, 0, 0, 0};
  const int margin = image.filtered ? 1 : 0;
  left = std::max(left - margin, 0);
  top = std::max(top - margin, 0);
  right = std::min(right + margin, image.width - 1);
  bottom = std::min(bottom + margin, image.height - 1);
  return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

// The image's texture entry for the current renderer, made on first use.
Image::Texture* texturefor(const Image& image) {
  Image::Texture*& slot = image.texture.texture;
  if (slot && slot->generation != renderergeneration()) {
    delete slot;
    slot = nullptr;
  }
  if (slot) return slot;
  slot = new Image::Texture;
  slot->generation = renderergeneration();
  const bool sized = image.width > 0 && image.height > 0;
  const auto expected =
      sized ? static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4
            : 0;
  if (sized && image.rgba.size() == expected) {
    slot->colour = maketexture(image.rgba.data(), image.width, image.height, image.filtered);
  }
  if (!slot->colour) {
    slot->failed = true;
    const char* reason = !sized                          ? "it has no pixels"
                         : image.rgba.size() != expected ? "its pixel count does not match its size"
                                                         : SDL_GetError();
    std::fprintf(stderr, "cannot draw a %d x %d image: %s\n", image.width, image.height, reason);
    return slot;
  }
  slot->shown = shownrect(image);
  return slot;
}

// A copy of the image whose texels are opaque where texel alpha x drawing alpha is at least
// one half and fully transparent elsewhere. Sampled without filtering so that no in-between
// alpha comes back at its edges.
SDL_Texture* alphatesttexture(const Image& image, Image::Texture& entry) {
  if (entry.alphatest && entry.alphatestalpha == state.alpha) return entry.alphatest;
  if (entry.alphatest) SDL_DestroyTexture(entry.alphatest);
  std::vector<std::uint8_t> cut = image.rgba;
  for (std::size_t i = 3; i < cut.size(); i += 4) {
    cut[i] = static_cast<float>(cut[i]) * state.alpha >= 127.5f ? 255 : 0;
  }
  entry.alphatest = maketexture(cut.data(), image.width, image.height, false);
  entry.alphatestalpha = state.alpha;
  return entry.alphatest;
}

// Where a w x h rectangle of texels lands: the destination rectangle and, relative to it, the
// pivot, which is the rectangle's local point (ax, ay) placed on (px, py). A negative scale
// mirrors the rectangle about the pivot.
struct Placement {
  SDL_FRect dst;
  SDL_FPoint centre;
};

Placement placement(float px, float py, float ax, float ay, float w, float h) {
  const float sx = state.scalex;
  const float sy = state.scaley;
  const float centrex = sx >= 0.0f ? ax * sx : (w - ax) * -sx;
  const float centrey = sy >= 0.0f ? ay * sy : (h - ay) * -sy;
  return Placement{SDL_FRect{px - centrex, py - centrey, w * std::fabs(sx), h * std::fabs(sy)},
                   SDL_FPoint{centrex, centrey}};
}

// Draws a texture, or its src part, at a placement, stretched by the scale and turned by the
// rotation about the pivot.
void drawtextured(SDL_Texture* texture, const SDL_Rect* src, const Placement& at,
                  const Blend& blend) {
  const SDL_FRect& dst = at.dst;
  if (!inreach(dst.x) || !inreach(dst.y) || !(dst.w <= largestside) || !(dst.h <= largestside) ||
      !std::isfinite(state.rotation)) {
    return;
  }
  int flip = SDL_FLIP_NONE;
  if (state.scalex < 0.0f) flip |= SDL_FLIP_HORIZONTAL;
  if (state.scaley < 0.0f) flip |= SDL_FLIP_VERTICAL;
  SDL_SetTextureBlendMode(texture, blend.mode);
  SDL_SetTextureColorMod(texture, static_cast<Uint8>(state.r), static_cast<Uint8>(state.g),
                         static_cast<Uint8>(state.b));
  SDL_SetTextureAlphaMod(texture, blend.alpha);
  SDL_RenderCopyExF(activerenderer(), texture, src, &dst, state.rotation, &at.centre,
                    static_cast<SDL_RendererFlip>(flip));
}

// Whether the renderer draws on the processor the way SDL's software renderer does: stretching
// and turning whole surfaces in its own fixed-point steps rather than mapping texture
// coordinates across the rectangle.
bool softwarerenderer() {
  static bool known = false;
  static unsigned checked = 0;
  static bool software = false;
  if (!known || checked != renderergeneration()) {
    known = true;
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(activerenderer(), &info) == 0 &&
               (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    checked = renderergeneration();
  }
  return software;
}

// Whether the shown part alone, placed at `part`, puts every pixel where the whole image at
// `whole` puts it. Opaque and multiplying blends change the pixels under transparent texels
// too. The software renderer copies a part plainly only when it is neither stretched, mirrored
// nor turned (a whole number of turns counts as none); otherwise it converts the part to
// another pixel format, which it blends with other rounding, and starts each turned row from a
// truncated fixed-point position, which can differ by a step between the part and the whole.
// It also places the rectangle by its corner truncated toward zero, so that corner must move by
// the same whole texels that the part lies inside the image.
bool trimmable(const SDL_Rect& shown, const Blend& blend, const Placement& whole,
               const Placement& part) {
  if (blend.mode != SDL_BLENDMODE_BLEND && blend.mode != SDL_BLENDMODE_ADD) return false;
  if (!softwarerenderer()) return true;
  if (state.scalex != 1.0f || state.scaley != 1.0f) return false;
  const double turns = static_cast<double>(state.rotation) / 360.0;
  if (turns != std::trunc(turns)) return false;
  return std::trunc(part.dst.x) - std::trunc(whole.dst.x) == static_cast<float>(shown.x) &&
         std::trunc(part.dst.y) - std::trunc(whole.dst.y) == static_cast<float>(shown.y);
}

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

// Where a local point (lx, ly), relative to a pivot at (px, py), lands on the screen.
SDL_FPoint place(float px, float py, float lx, float ly, float c, float s) {
  const float x = lx * state.scalex;
  const float y = ly * state.scaley;
  return SDL_FPoint{px + x * c - y * s, py + x * s + y * c};
}

constexpr float degreestoradians = 3.14159265f / 180.0f;

// The pixels of a filled ellipse, one span per row: every pixel whose centre lies inside the
// ellipse with centre c and half-axis vectors a and b. Computed here, not left to triangles,
// because renderers differ in how they snap triangle corners (SDL's software renderer cuts
// them to whole pixels), and spans never overlap, so no pixel is blended twice.
std::vector<SDL_Rect> ellipsespans(SDL_FPoint c, SDL_FPoint a, SDL_FPoint b, int outw, int outh) {
  std::vector<SDL_Rect> spans;
  const float det = a.x * b.y - a.y * b.x;
  if (!(det != 0.0f)) return spans;  // flat, or not a number: nothing to fill
  // A point c + d is inside when |d x b|^2 + |a x d|^2 <= det^2; along a row that is a
  // quadratic in d.x whose half-width reduces to |det| sqrt(h^2 - d.y^2) / h^2, with h the
  // half-height sqrt(a.y^2 + b.y^2).
  const float heightsquared = a.y * a.y + b.y * b.y;
  const float slant = a.x * a.y + b.x * b.y;
  const float half = std::sqrt(heightsquared);
  const float top = std::max(std::ceil(c.y - half - 0.5f), 0.0f);
  const float bottom = std::min(std::floor(c.y + half - 0.5f), static_cast<float>(outh - 1));
  const float right = static_cast<float>(outw - 1);
  for (float row = top; row <= bottom; row += 1.0f) {
    const float dy = row + 0.5f - c.y;
    const float room = heightsquared - dy * dy;
    if (room < 0.0f) continue;
    const float middle = c.x + dy * slant / heightsquared;
    const float reach = std::fabs(det) * std::sqrt(room) / heightsquared;
    const float first = std::max(std::ceil(middle - reach - 0.5f), 0.0f);
    const float last = std::min(std::floor(middle + reach - 0.5f), right);
    if (first > last) continue;
    // All three are whole numbers within the output, so the conversions are exact.
    const int x = static_cast<int>(first);
    spans.push_back(SDL_Rect{x, static_cast<int>(row), static_cast<int>(last) - x + 1, 1});
  }
  return spans;
}

// Floor of a pixel coordinate, clamped so that the line arithmetic below cannot overflow.
std::int64_t pixelof(float v) {
  return static_cast<std::int64_t>(std::floor(std::clamp(v, -536870912.0f, 536870912.0f)));
}

std::int64_t floordiv(std::int64_t a, std::int64_t b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The pixels of a one-pixel line from pixel a to pixel b, stepping one pixel along the longer
// axis and rounding along the other; b itself only with lastpixel. Only the steps that land
// inside the output are visited, so far-away ends cost nothing.
std::vector<SDL_Point> linepixels(std::int64_t ax, std::int64_t ay, std::int64_t bx,
                                  std::int64_t by, bool lastpixel, int outw, int outh) {
  std::vector<SDL_Point> points;
  const std::int64_t dx = bx - ax;
  const std::int64_t dy = by - ay;
  const std::int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
  std::int64_t first = 0;
  std::int64_t last = lastpixel ? steps : steps - 1;
  const bool alongx = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t start = alongx ? ax : ay;
  const std::int64_t dir = (alongx ? dx : dy) >= 0 ? 1 : -1;
  const std::int64_t extent = alongx ? outw : outh;
  if (dir > 0) {
    first = std::max(first, -start);
    last = std::min(last, extent - 1 - start);
  } else {
    first = std::max(first, start - (extent - 1));
    last = std::min(last, start);
  }
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t major = start + dir * i;
    const std::int64_t minordelta = alongx ? dy : dx;
    const std::int64_t minor =
        (alongx ? ay : ax) + (steps == 0 ? 0 : floordiv(2 * i * minordelta + steps, 2 * steps));
    const std::int64_t x = alongx ? major : minor;
    const std::int64_t y = alongx ? minor : major;
    if (x < 0 || y < 0 || x >= outw || y >= outh) continue;
    points.push_back(SDL_Point{static_cast<int>(x), static_cast<int>(y)});
  }
  return points;
}

}  // namespace

void setcolor(int r, int g, int b) {
  state.r = std::clamp(r, 0, 255);
  state.g = std::clamp(g, 0, 255);
  state.b = std::clamp(b, 0, 255);
}

// NaN counts as 0: nothing drawn rather than an undefined byte.
void setalpha(float a) { state.alpha = a >= 0.0f ? std::min(a, 1.0f) : 0.0f; }

void setblend(int mode) { state.blend = mode; }
void setrotation(float degrees) { state.rotation = degrees; }

void setscale(float sx, float sy) {
  state.scalex = sx;
  state.scaley = sy;
}

const DrawState& drawstate() { return state; }

void setdefaultdrawstate() { state = DrawState{}; }

void recorddrawing(std::vector<DrawCall>* log) { recording = log; }

void drawimage(const ImageHandle& image, float x, float y, int frame) {
  (void)frame;  // images here have a single frame
  record(DrawCall::image, x, y, 0.0f, 0.0f);
  if (recording) recording->back().picture = image.get();
  if (!image || !activerenderer()) return;
  const Blend blend = currentblend();
  if (!blend.visible) return;
  Image::Texture* entry = texturefor(*image);
  if (entry->failed) return;
  SDL_Texture* texture = blend.alphatest ? alphatesttexture(*image, *entry) : entry->colour;
  if (!texture) return;
  const Placement whole = placement(x, y, image->anchorx, image->anchory,
                                    static_cast<float>(image->width),
                                    static_cast<float>(image->height));
  const SDL_Rect& shown = entry->shown;
  const Placement part = placement(x, y, image->anchorx - static_cast<float>(shown.x),
                                   image->anchory - static_cast<float>(shown.y),
                                   static_cast<float>(shown.w), static_cast<float>(shown.h));
  // Most of a sprite's square is transparent; filling only the part that shows is most of the
  // saving on renderers bound by the pixels they fill.
  if (!trimmable(shown, blend, whole, part)) {
    drawtextured(texture, nullptr, whole, blend);
  } else if (shown.w > 0) {
    drawtextured(texture, &shown, part, blend);
  }
}

void drawoval(float x, float y, float w, float h) {
  record(DrawCall::oval, x, y, w, h);
  SDL_Renderer* renderer = activerenderer();
  if (!renderer) return;
  const Blend blend = currentblend();
  if (!blend.visible) return;
  const float turn = state.rotation * degreestoradians;
  const float c = std::cos(turn);
  const float s = std::sin(turn);
  const float rx = w * 0.5f;
  const float ry = h * 0.5f;
  const SDL_FPoint centre = place(x, y, rx, ry, c, s);
  // The half-axes as vectors: where their tips land with the pivot at the origin.
  const SDL_FPoint a = place(0.0f, 0.0f, rx, 0.0f, c, s);
  const SDL_FPoint b = place(0.0f, 0.0f, 0.0f, ry, c, s);
  for (const float v : {centre.x, centre.y, a.x, a.y, b.x, b.y}) {
    if (!inreach(v)) return;
  }
  int outw = 0;
  int outh = 0;
  SDL_GetRendererOutputSize(renderer, &outw, &outh);
  const std::vector<SDL_Rect> spans = ellipsespans(centre, a, b, outw, outh);
  if (spans.empty()) return;
  SDL_SetRenderDrawBlendMode(renderer, blend.mode);
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(state.r), static_cast<Uint8>(state.g),
                         static_cast<Uint8>(state.b), blend.alpha);
  SDL_RenderFillRects(renderer, spans.data(), static_cast<int>(spans.size()));
}

void drawline(float x1, float y1, float x2, float y2, int lastpixel) {
  record(DrawCall::line, x1, y1, x2, y2);
  if (recording) recording->back().lastpixel = lastpixel;
  SDL_Renderer* renderer = activerenderer();
  if (!renderer) return;
  const Blend blend = currentblend();
  if (!blend.visible) return;
  float ex = x2;
  float ey = y2;
  if (state.rotation != 0.0f || state.scalex != 1.0f || state.scaley != 1.0f) {
    const float turn = state.rotation * degreestoradians;
    const SDL_FPoint end = place(x1, y1, x2 - x1, y2 - y1, std::cos(turn), std::sin(turn));
    ex = end.x;
    ey = end.y;
  }
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(ex) || !std::isfinite(ey)) return;
  int outw = 0;
  int outh = 0;
  SDL_GetRendererOutputSize(renderer, &outw, &outh);
  const std::vector<SDL_Point> points =
      linepixels(pixelof(x1), pixelof(y1), pixelof(ex), pixelof(ey), lastpixel == 1, outw, outh);
  if (points.empty()) return;
  SDL_SetRenderDrawBlendMode(renderer, blend.mode);
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(state.r), static_cast<Uint8>(state.g),
                         static_cast<Uint8>(state.b), blend.alpha);
  SDL_RenderDrawPoints(renderer, points.data(), static_cast<int>(points.size()));
}

// Each glyph is the atlas cell whose local origin sits 8 pixels further along per character
// drawn, so scale and rotation act about (x, y) on the whole line of text.
void drawtext(const std::string& text, float x, float y) {
  record(DrawCall::text, x, y, 0.0f, 0.0f);
  if (recording) recording->back().words = text;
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
