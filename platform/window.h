// The window with its back buffer, frame pacing, the millisecond clock and the random generator.
#pragma once

#include <cstdint>
#include <vector>

namespace pondfall {

// Title of the window that openwindow opens next.
void setapptitle(const char* title);

// Opens a centred, non-resizable window with an 800 x 600-style client area of width x height,
// a back buffer and polled input, closing any window already open; input starts afresh.
// depth 0 is windowed (other depths give a window too); rate is the frames per second that
// present paces to (0 or less: no pacing); flags are unused (0). On failure tells the player
// in one line (platform/message.h), returns false.
//
// On a scaled display the window is as big on the screen as other programs' windows: its
// client area is width x height times a whole factor, each of its pixels shown as factor x
// factor screen pixels, and it keeps width x height pixels for all else: its size, the
// drawing, the back buffer read back, and the pointer and fingers, their screen pixels
// divided by the factor (rounded down, so a captured pointer off the window maps as before).
bool openwindow(int width, int height, int depth, int rate, int flags);
void closewindow();
int windowwidth();
int windowheight();
// The factor of the windows opened next: 1 to 4, or 0 (the default) for the display's own
// scale (on Windows its DPI, 150 % and up doubling; elsewhere 1). Either way lowered until the
// window fits the display's usable area, except headless, where there is no screen to fit.
void setwindowscale(int factor);
// The factor of the open window; 1 while none is open.
int windowscale();

// Fills the back buffer with black.
void clearscreen();

// Shows the back buffer, paced to the window's rate: a period of 1000 / rate ms with the
// remainder carried (16, 17, 17 at 60), sleeping when early; a late frame moves the target
// to the clock, so nothing is made up. sync is accepted as given (-1) and never waits for vblank.
void present(int sync);

// The back buffer as 8-bit RGBA, row by row (width x height x 4 bytes).
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};
Pixels readbackbuffer();
// The back buffer as it was at the latest present (empty before the first).
// Only kept after keeplastframe(true), since the copy costs a read-back per frame.
void keeplastframe(bool keep);
const Pixels& lastpresented();

// The clock: a 32-bit millisecond count and a sleep. The real clock is SDL's; the virtual
// clock starts at `start` and advances only by sleeping, so headless runs never wait.
std::uint32_t millisecs();
void sleepms(int ms);
void usevirtualclock(std::uint32_t start);
void userealclock();

// The random generator: seeded once at start-up; deterministic for a given seed.
void seedrandom(std::uint32_t seed);
std::uint32_t randomnumber();

}  // namespace pondfall
