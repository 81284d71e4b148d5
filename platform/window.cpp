// The window, its renderer's back buffer and the frame pacing of present.
#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <string_view>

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

// A window scaled up draws into a texture of its own size, which present copies onto the
// window whole pixel by whole pixel; at factor 1 it draws into the window itself.
int askedfactor = 0;  // 0: the display's own scale
int factor = 1;
SDL_Texture* picture = nullptr;

Deadline pacing;

bool keeping = false;
Pixels lastframe;

}  // namespace

SDL_Window* activewindow() { return window; }
SDL_Renderer* activerenderer() { return renderer; }
unsigned renderergeneration() { return generation; }

void setapptitle(const char* text) { title = text ? text : ""; }
const char* apptitle() { return title.c_str(); }

namespace {

// The scale the system gives the display the window opens on: on Windows its effective DPI, in
// whole steps of 96 (100 %), halves rounded up, so 150 % doubles the window; elsewhere X11
// and the rest say nothing reliable, and 1 it is.
int displayfactor() {
#ifdef _WIN32
  float diagonal = 0.0f, horizontal = 0.0f, vertical = 0.0f;
  if (SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) == 0 && horizontal > 0.0f) {
    return std::max(1, (static_cast<int>(horizontal) + 48) / 96);
  }
#endif
  return 1;
}

// The factor asked for, or the display's, lowered until the window fits the display's usable
// area (the screen less the task bar). SDL's dummy driver makes up a 1024 x 768 display for
// headless runs, which have no screen to fit.
int windowfactor(int w, int h) {
  int chosen = askedfactor > 0 ? askedfactor : displayfactor();
  const char* driver = SDL_GetCurrentVideoDriver();
  SDL_Rect usable{};
  if (!driver || std::string_view(driver) == "dummy" ||
      SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    return chosen;
  }
  while (chosen > 1 && (w * chosen > usable.w || h * chosen > usable.h)) --chosen;
  return chosen;
}

// The window's own picture, drawn into in its pixels; pixels copied to the screen stay whole.
SDL_Texture* makepicture(int w, int h) {
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_GetWindowPixelFormat(window),
                                           SDL_TEXTUREACCESS_TARGET, w, h);
  if (!texture) return nullptr;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  if (SDL_SetRenderTarget(renderer, texture) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

}  // namespace

WindowAsTarget::WindowAsTarget() {
  if (picture) SDL_SetRenderTarget(renderer, nullptr);
}

WindowAsTarget::~WindowAsTarget() {
  if (picture) SDL_SetRenderTarget(renderer, picture);
}

void setwindowscale(int asked) { askedfactor = asked; }
int windowscale() { return factor; }

// depth and flags are accepted and ignored: the layer only ever opens a plain window.
bool openwindow(int w, int h, int depth, int rate, int flags) {
  (void)depth;
  (void)flags;
  closewindow();
  const int chosen = windowfactor(w, h);
  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            w * chosen, h * chosen, SDL_WINDOW_SHOWN);
  if (window) renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer) SDL_RenderSetVSync(renderer, 0);  // present paces itself, never on the blank
  if (renderer && chosen > 1) {
    picture = makepicture(w, h);
    if (!picture) closewindow();
  }
  if (!renderer) {
    tellplayer("cannot open a " + std::to_string(w) + " x " + std::to_string(h) +
               " window: " + SDL_GetError());
    closewindow();
    return false;
  }
  width = w;
  height = h;
  factor = chosen;
  resetinput();
  processevents();
  pacing = startdeadline(rate, millisecs());
  clearscreen();
  return true;
}

void closewindow() {
  if (picture) {
    // Gone with the renderer while it is the target, it leaks in SDL's software renderer: it
    // goes first, the window the target again.
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(picture);
    picture = nullptr;
  }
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
  factor = 1;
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
  const WindowAsTarget screen;
  if (picture) SDL_RenderCopy(renderer, picture, nullptr, nullptr);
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
