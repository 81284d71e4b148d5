// The window, its renderer's back buffer and the frame pacing of present.
#include "platform/window.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/internal.h"

namespace pondfall {

namespace {

std::string title;
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
unsigned generation = 0;
int width = 0;
int height = 0;

// A deadline loop: the target moves by whole periods with the remainder carried, so the
// frames average exactly `rate` per second without drifting.
struct Pacing {
  int rate = 0;
  int period = 0;
  int remainder = 0;
  int accumulator = 0;
  std::uint32_t target = 0;
};
Pacing pacing;

bool keeping = false;
Pixels lastframe;

void startpacing(int rate) {
  pacing = Pacing{};
#if defined(__EMSCRIPTEN__)
  // In a web page the browser's animation frames pace the loop (web/main.cpp); a wait here
  // would only hold up the page, which draws nothing until the frame returns.
  rate = 0;
#endif
  if (rate <= 0) return;  // no pacing at all: present shows at once
  pacing.rate = rate;
  pacing.period = 1000 / rate;
  pacing.remainder = 1000 - pacing.period * rate;
  pacing.target = millisecs();
}

void waitforslot() {
  if (pacing.rate <= 0) return;
  pacing.target += static_cast<std::uint32_t>(pacing.period);
  pacing.accumulator += pacing.remainder;
  if (pacing.accumulator >= pacing.rate) {
    pacing.accumulator -= pacing.rate;
    pacing.target += 1;
  }
  // The difference of two wrapping 32-bit counts, read as signed, stays right across the wrap.
  const std::uint32_t now = millisecs();
  const auto wait = static_cast<std::int32_t>(pacing.target - now);
  if (wait > 0) {
    sleepms(wait);
  } else {
    pacing.target = now;  // late: start afresh from now instead of making the frames up
  }
}

}  // namespace

SDL_Window* activewindow() { return window; }
SDL_Renderer* activerenderer() { return renderer; }
unsigned renderergeneration() { return generation; }

void setapptitle(const char* text) { title = text ? text : ""; }

// depth and flags are accepted and ignored: the layer only ever opens a plain window.
bool openwindow(int w, int h, int depth, int rate, int flags) {
  (void)depth;
  (void)flags;
  closewindow();
  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                            SDL_WINDOW_SHOWN);
  if (window) renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer) SDL_RenderSetVSync(renderer, 0);  // present paces itself, never on the blank
  if (!renderer) {
    std::fprintf(stderr, "cannot open a %d x %d window: %s\n", w, h, SDL_GetError());
    closewindow();
    return false;
  }
  width = w;
  height = h;
  resetinput();
  processevents();
  startpacing(rate);
  clearscreen();
  return true;
}

void closewindow() {
  if (renderer) {
    SDL_DestroyRenderer(renderer);  // frees every texture made on it
    renderer = nullptr;
    ++generation;
  }
  if (window) {
    SDL_DestroyWindow(window);
    window = nullptr;
    // Events still queued belong to the window just closed.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  width = 0;
  height = 0;
  lastframe = Pixels{};
}

int windowwidth() { return width; }
int windowheight() { return height; }

void clearscreen() {
  if (!renderer) return;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
}

void present(int sync) {
  (void)sync;  // never waits for the vertical blank
  if (!renderer) return;
  if (keeping) lastframe = readbackbuffer();
  waitforslot();
  SDL_RenderPresent(renderer);
}

Pixels readbackbuffer() {
  Pixels pixels;
  if (!renderer) return pixels;
  pixels.width = width;
  pixels.height = height;
  pixels.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(),
                           width * 4) != 0) {
    return Pixels{};
  }
  // What the window shows is opaque; renderers differ in what they keep in the alpha channel.
  for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = 255;
  return pixels;
}

void keeplastframe(bool keep) {
  keeping = keep;
  if (!keep) lastframe = Pixels{};
}

const Pixels& lastpresented() { return lastframe; }

}  // namespace pondfall
