// The open window as the screen shows it, in RGBA: its surface, which SDL's software renderer
// presents into headless.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/internal.h"
#include "platform/window.h"

namespace pondfall {

inline Pixels screenpixels() {
  SDL_Surface* screen = SDL_ConvertSurfaceFormat(SDL_GetWindowSurface(activewindow()),
                                                 SDL_PIXELFORMAT_RGBA32, 0);
  Pixels pixels;
  if (!screen) return pixels;
  pixels.width = screen->w;
  pixels.height = screen->h;
  for (int y = 0; y < screen->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(screen->pixels) + y * screen->pitch;
    pixels.rgba.insert(pixels.rgba.end(), row, row + screen->w * 4);
  }
  SDL_FreeSurface(screen);
  return pixels;
}

}  // namespace pondfall
