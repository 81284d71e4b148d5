// An image drawn from the rectangle of it that can show. Most of a sprite's square is
// transparent, and on renderers bound by the pixels they fill, filling only the part that shows
// is most of the cost saved; the part is drawn only where it puts every pixel where the whole
// image puts it, which on SDL's software renderer takes care.
#include <cmath>

#include "platform/drawing.h"
#include "platform/image.h"
#include "platform/internal.h"

namespace pondfall {

namespace {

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
  if (currentstate().scalex != 1.0f || currentstate().scaley != 1.0f) return false;
  const double turns = static_cast<double>(currentstate().rotation) / 360.0;
  if (turns != std::trunc(turns)) return false;
  return std::trunc(part.dst.x) - std::trunc(whole.dst.x) == static_cast<float>(shown.x) &&
         std::trunc(part.dst.y) - std::trunc(whole.dst.y) == static_cast<float>(shown.y);
}

}  // namespace

void drawimage(const ImageHandle& image, float x, float y, int frame) {
  (void)frame;  // images here have a single frame
  if (DrawCall* call = record(DrawCall::image, x, y, 0.0f, 0.0f)) call->picture = image.get();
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

}  // namespace pondfall
