// Drawing only the part of an image that can show: every pixel must come out as the whole
// image, copied by SDL with the same placement, puts it. Read back from the software
// renderer, which places a texture by its corner truncated toward zero and turns it in fixed
// point, so positions left of and above the window and every kind of turn are tried.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "tests/platform/windowfixture.h"

namespace pondfall {
namespace {

constexpr int picturewidth = 40;
constexpr int pictureheight = 30;

// A blob with soft edges inside a transparent border of uneven width; the transparent texels
// keep colours of their own, which must stay unseen.
ImageHandle blob(bool filtered) {
  auto image = std::make_shared<Image>();
  image->width = picturewidth;
  image->height = pictureheight;
  image->filtered = filtered;
  image->anchorx = 20.0f;
  image->anchory = 15.5f;
  for (int y = 0; y < pictureheight; ++y) {
    for (int x = 0; x < picturewidth; ++x) {
      const float dx = (static_cast<float>(x) - 17.0f) / 11.0f;
      const float dy = (static_cast<float>(y) - 13.0f) / 8.0f;
      const float inside = 1.0f - (dx * dx + dy * dy);
      const int alpha = inside <= 0.0f ? 0 : std::min(255, static_cast<int>(inside * 700.0f));
      image->rgba.insert(image->rgba.end(),
                         {static_cast<std::uint8_t>(40 + x * 5), static_cast<std::uint8_t>(y * 8),
                          static_cast<std::uint8_t>(alpha == 0 ? 255 : 90),
                          static_cast<std::uint8_t>(alpha)});
    }
  }
  return image;
}

struct Mode {
  int blend;
  float alpha;
  int r, g, b;
};

void PrintTo(const Mode& m, std::ostream* out) {
  *out << "mode " << m.blend << " alpha " << m.alpha;
}

// The whole image as SDL draws it from the drawing contract: the anchor on the position,
// stretched and turned about it; mode 1 from a copy cut at one half, unfiltered.
void drawwhole(const Image& image, const Mode& mode, float x, float y) {
  std::vector<std::uint8_t> texels = image.rgba;
  if (mode.blend == 1) {
    for (std::size_t i = 3; i < texels.size(); i += 4) {
      texels[i] = static_cast<float>(texels[i]) * mode.alpha >= 127.5f ? 255 : 0;
    }
  }
  SDL_Renderer* renderer = activerenderer();
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  ASSERT_NE(texture, nullptr);
  SDL_UpdateTexture(texture, nullptr, texels.data(), image.width * 4);
  const bool filtered = image.filtered && mode.blend != 1;
  SDL_SetTextureScaleMode(texture, filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(texture, mode.blend == 4 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, static_cast<Uint8>(mode.r), static_cast<Uint8>(mode.g),
                         static_cast<Uint8>(mode.b));
  SDL_SetTextureAlphaMod(texture,
                         mode.blend == 1 ? 255 : static_cast<Uint8>(mode.alpha * 255.0f + 0.5f));
  const DrawState& state = drawstate();
  const float w = static_cast<float>(image.width);
  const float h = static_cast<float>(image.height);
  const float cx = state.scalex >= 0.0f ? image.anchorx * state.scalex
                                        : (w - image.anchorx) * -state.scalex;
  const float cy = state.scaley >= 0.0f ? image.anchory * state.scaley
                                        : (h - image.anchory) * -state.scaley;
  const SDL_FRect dst{x - cx, y - cy, w * std::fabs(state.scalex), h * std::fabs(state.scaley)};
  const SDL_FPoint centre{cx, cy};
  int flip = SDL_FLIP_NONE;
  if (state.scalex < 0.0f) flip |= SDL_FLIP_HORIZONTAL;
  if (state.scaley < 0.0f) flip |= SDL_FLIP_VERTICAL;
  SDL_RenderCopyExF(renderer, texture, nullptr, &dst, state.rotation, &centre,
                    static_cast<SDL_RendererFlip>(flip));
  SDL_DestroyTexture(texture);
}

// A grey backdrop with a gradient, so that blending shows in every channel.
void backdrop() {
  clearscreen();
  SDL_Renderer* renderer = activerenderer();
  for (int y = 0; y < 140; ++y) {
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(60 + y), 90, static_cast<Uint8>(200 - y),
                           255);
    SDL_RenderDrawLine(renderer, 0, y, 200, y);
  }
}

// The corner of the back buffer that every drawing here stays in: reading back only that keeps
// the many cases quick.
Pixels readcorner() {
  Pixels corner;
  corner.width = 200;
  corner.height = 140;
  corner.rgba.resize(static_cast<std::size_t>(corner.width) * corner.height * 4);
  const SDL_Rect area{0, 0, corner.width, corner.height};
  SDL_RenderReadPixels(activerenderer(), &area, SDL_PIXELFORMAT_RGBA32, corner.rgba.data(),
                       corner.width * 4);
  return corner;
}

// The first pixel at which two frames differ, or an empty string.
std::string firstdifference(const Pixels& want, const Pixels& got) {
  for (int y = 0; y < want.height; ++y) {
    for (int x = 0; x < want.width; ++x) {
      const Colour a = pixel(want, x, y);
      const Colour b = pixel(got, x, y);
      if (a == b) continue;
      return "at " + std::to_string(x) + "," + std::to_string(y) + " whole gives " +
             std::to_string(a[0]) + " " + std::to_string(a[1]) + " " + std::to_string(a[2]) +
             ", drawn " + std::to_string(b[0]) + " " + std::to_string(b[1]) + " " +
             std::to_string(b[2]);
    }
  }
  return "";
}

class Trimmed : public WindowTest, public ::testing::WithParamInterface<Mode> {};

TEST_P(Trimmed, PutsEveryPixelWhereTheWholeImageDoes) {
  const Mode mode = GetParam();
  struct Where {
    float x, y;
  };
  // Inside the window at whole and odd fractions, and across its left and top edges, where a
  // corner truncated toward zero moves the other way: the last two put the whole image's
  // corner a fraction left of and above the window and the shown part's inside it.
  const Where places[] = {{100.0f, 70.0f}, {100.37f, 70.81f}, {3.3f, 60.2f}, {80.6f, 4.7f},
                          {-7.45f, -2.2f}, {15.0f, 12.5f},    {17.3f, 12.6f}, {19.5f, 15.1f}};
  const float turns[] = {0.0f,  90.0f, -90.0f, 180.0f,  270.0f, -450.0f,
                         360.0f, 33.7f, -151.23f, 7.5f, 270.5f, 89.99f};
  const float scales[][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {2, 2}, {0.5f, 1.5f}};
  for (const bool filtered : {true, false}) {
    const ImageHandle image = blob(filtered);
    for (const auto& scale : scales) {
      for (const float turn : turns) {
        for (const Where& at : places) {
          setcolor(mode.r, mode.g, mode.b);
          setalpha(mode.alpha);
          setblend(mode.blend);
          setscale(scale[0], scale[1]);
          setrotation(turn);
          backdrop();
          drawwhole(*image, mode, at.x, at.y);
          const Pixels want = readcorner();
          backdrop();
          drawimage(image, at.x, at.y, 0);
          const Pixels got = readcorner();
          const std::string difference = firstdifference(want, got);
          EXPECT_EQ(difference, "") << (filtered ? "filtered" : "unfiltered") << " at " << at.x
                                    << "," << at.y << " turned " << turn << " scaled "
                                    << scale[0] << " x " << scale[1];
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Drawing, Trimmed,
                         ::testing::Values(Mode{3, 1.0f, 255, 255, 255},
                                           Mode{3, 0.6f, 200, 120, 255},
                                           Mode{4, 0.8f, 255, 255, 255},
                                           Mode{1, 1.0f, 255, 255, 255},
                                           Mode{1, 0.7f, 90, 255, 160}));

// A picture with nothing that can show draws nothing, in every mode that skips what is clear.
using Trimming = WindowTest;

TEST_F(Trimming, ClearPictureDrawsNothing) {
  const ImageHandle clear = solidimage(16, 16, {255, 255, 255, 0}, true);
  for (const int mode : {1, 3, 4}) {
    setblend(mode);
    setrotation(30.0f);
    backdrop();
    const Pixels before = readcorner();
    drawimage(clear, 50.5f, 50.5f, 0);
    EXPECT_EQ(firstdifference(before, readcorner()), "") << "mode " << mode;
  }
}

}  // namespace
}  // namespace pondfall
