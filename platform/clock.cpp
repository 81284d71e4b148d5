// The millisecond clock and the sleep. A virtual clock lets headless runs and tests pace
// frames without waiting: it only moves when something sleeps.
#include "platform/window.h"

#include <SDL.h>

namespace pondfall {

namespace {

bool virtualclock = false;
std::uint32_t virtualnow = 0;

}  // namespace

std::uint32_t millisecs() { return virtualclock ? virtualnow : SDL_GetTicks(); }

void sleepms(int ms) {
  if (ms <= 0) return;
  if (virtualclock) {
    virtualnow += static_cast<std::uint32_t>(ms);  // wraps like the real 32-bit count
  } else {
    SDL_Delay(static_cast<Uint32>(ms));
  }
}

void usevirtualclock(std::uint32_t start) {
  virtualclock = true;
  virtualnow = start;
}

void userealclock() { virtualclock = false; }

}  // namespace pondfall
