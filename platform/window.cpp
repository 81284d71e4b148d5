// The window, its renderer's back buffer and the frame pacing of present.
#include "platform/window.h"

#include <SDL.h>

#include <string>

#include "platform/internal.h"
#include "platform/message.h"
#include "platform/pacing.h"

namespace pondfall {

namespace {

std::string title;
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
unsigned generation = 0;
int width = 0;
int height = 0;

Deadline pacing;

bool keeping = false;
Pixels lastframe;

}  // namespace

SDL_Window* activewindow() { return window; }
SDL_Renderer* activerenderer() { return renderer; }
unsigned renderergeneration() { return generation; }

void setapptitle(const char* text) { title = text ? text : ""; }
const char* apptitle() { return title.c_str(); }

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
    tellplayer("cannot open a " + std::to_string(w) + " x " + std::to_string(h) +
               " window: " + SDL_GetError());
    closewindow();
    return false;
  }
  width = w;
  height = h;
  resetinput();
  processevents();
  pacing = startdeadline(rate, millisecs());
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
  if (const int wait = waitforslot(pacing, millisecs()); wait > 0) sleepms(wait);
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
