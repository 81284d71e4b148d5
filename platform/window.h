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
// present paces to (0 or less: no pacing); flags are unused (0). On failure prints one line
// to stderr, returns false.
bool openwindow(int width, int height, int depth, int rate, int flags);
void closewindow();
int windowwidth();
int windowheight();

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
