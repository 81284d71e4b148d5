// Images and glyphs drawn as textured rectangles: each image's texture, made on first use for
// the renderer it is drawn on (and its copy cut to all-or-nothing alpha, for blend mode 1), and
// a rectangle of texels placed about its pivot with SDL_RenderCopyExF, the pivot as its centre
// of rotation, the scale in the rectangle's size.
#include <cmath>
#include <cstdio>

#include "platform/drawing.h"
#include "platform/image.h"
#include "platform/internal.h"

namespace pondfall {

Image::TextureSlot::TextureSlot(const TextureSlot&) {}

Image::TextureSlot& Image::TextureSlot::operator=(const TextureSlot&) {
  delete texture;  // the pixels are being replaced
  texture = nullptr;
  return *this;
}

Image::TextureSlot::~TextureSlot() { delete texture; }

namespace {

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

}  // namespace

SDL_Texture* maketexture(const std::uint8_t* rgba, int width, int height, bool filtered) {
  SDL_Renderer* renderer = activerenderer();
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, rgba, width * 4);
  SDL_SetTextureScaleMode(texture, filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return texture;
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
  if (entry.alphatest && entry.alphatestalpha == currentstate().alpha) return entry.alphatest;
  if (entry.alphatest) SDL_DestroyTexture(entry.alphatest);
  std::vector<std::uint8_t> cut = image.rgba;
  for (std::size_t i = 3; i < cut.size(); i += 4) {
    cut[i] = static_cast<float>(cut[i]) * currentstate().alpha >= 127.5f ? 255 : 0;
  }
  entry.alphatest = maketexture(cut.data(), image.width, image.height, false);
  entry.alphatestalpha = currentstate().alpha;
  return entry.alphatest;
}

// Where a w x h rectangle of texels lands.
Placement placement(float px, float py, float ax, float ay, float w, float h) {
  const float sx = currentstate().scalex;
  const float sy = currentstate().scaley;
  const float centrex = sx >= 0.0f ? ax * sx : (w - ax) * -sx;
  const float centrey = sy >= 0.0f ? ay * sy : (h - ay) * -sy;
  return Placement{SDL_FRect{px - centrex, py - centrey, w * std::fabs(sx), h * std::fabs(sy)},
                   SDL_FPoint{centrex, centrey}};
}

// Draws a texture, or its src part, at a placement, stretched by the scale and turned by the
// rotation about the pivot.
void drawtextured(SDL_Texture* texture, const SDL_Rect* src, const Placement& at, const Blend& blend) {
  const DrawState& state = currentstate();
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

}  // namespace pondfall
