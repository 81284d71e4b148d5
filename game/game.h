// The game: start-up, the frame and the loop. Talks to the platform layer only, so the same
// code runs in a window or headless with injected input on a virtual clock.
//
//   if (!startgame()) return 1;
//   rungame();   // until Escape is held
//   stopgame();
#pragma once

#include "game/drops.h"

namespace pondfall {

// The window's size unless another is asked for; the pond follows it.
inline constexpr int defaultwidth = 800;
inline constexpr int defaultheight = 600;

// Opens the width x height "Pondfall!" window and sets up the world, the pond along the
// window's edges, the duck limit (1 to maxducks) and the duck picture. Starts from fresh world
// tables, parameters, camera, sprites and game state, so it may run again in one process; the
// step method is left as it is. False, after the platform's one line on stderr, when the
// window cannot be opened.
bool startgame(int width = defaultwidth, int height = defaultheight, int ducks = defaultducks);

// Escape held: tested before every frame.
bool escapeheld();

// One frame: clear, the grab, one world step unless Space is held (and the pond holding its
// ducks after it), the view, the drop request, the refusal text, then present paced to 60
// frames per second.
void runframe();

// One pass of the frame loop: false, running no frame, when Escape is held before it; else runs
// a frame. Every loop of the game's (played, recorded, replayed) ends the same way through it.
bool playframe();

// Frames until Escape is held before one; a frame begun is completed. Returns 0.
int rungame();

// Closes the window.
void stopgame();

}  // namespace pondfall
