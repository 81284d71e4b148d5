// What the drawing layer's files share (platform/draw.h is what code above it sees): the state
// as it reaches SDL, the record of calls, and textured rectangles placed about their pivot.
// Internal to the platform layer.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/draw.h"
#include "platform/image.h"
#include "platform/internal.h"

namespace pondfall {

// Nothing is drawn beyond these: a stretched image is rendered into a scratch surface of its
// full size by some renderers, and coordinates must stay far inside the int range.
inline constexpr float largestside = 16384.0f;
inline constexpr float farthest = 1.0e7f;
inline constexpr float degreestoradians = 3.14159265f / 180.0f;

const DrawState& currentstate();

// How the current state reaches SDL: the blend mode, the alpha as a byte, and whether
// anything is drawn at all.
struct Blend {
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  Uint8 alpha = 255;
  bool alphatest = false;
  bool visible = true;
};
Blend currentblend();

// Adds a call to the record, with the state it is drawn in; nullptr when nothing records.
DrawCall* record(DrawCall::Kind kind, float x, float y, float w, float h);

bool inreach(float v);

// An RGBA texture on the open renderer, sampled bilinearly or not; nullptr when none is made.
SDL_Texture* maketexture(const std::uint8_t* rgba, int width, int height, bool filtered);

// Where a w x h rectangle of texels lands: the destination rectangle and, relative to it, the
// pivot, which is the rectangle's local point (ax, ay) placed on (px, py). A negative scale
// mirrors the rectangle about the pivot.
struct Placement {
  SDL_FRect dst;
  SDL_FPoint centre;
};
Placement placement(float px, float py, float ax, float ay, float w, float h);

// Draws a texture, or its src part, at a placement, stretched by the scale and turned by the
// rotation about the pivot.
void drawtextured(SDL_Texture* texture, const SDL_Rect* src, const Placement& at, const Blend& blend);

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

// The image's texture entry for the current renderer, made on first use; and its copy whose
// texels are opaque where texel alpha x drawing alpha is at least one half, transparent
// elsewhere, for blend mode 1.
Image::Texture* texturefor(const Image& image);
SDL_Texture* alphatesttexture(const Image& image, Image::Texture& entry);

}  // namespace pondfall
