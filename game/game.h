// The game: start-up and the frame. Talks to the platform layer only, so the same code runs in
// a window, in a web page or headless with injected input on a virtual clock. Every way the
// game runs (played, recorded, replayed, in a page) drives these through game/session.h.
//
//   Play play;
//   if (!startgame(play)) return 1;
//   while (playframe(play)) {}   // until Escape is held
//   stopgame();
#pragma once

#include "game/play.h"

namespace pondfall {

// Opens the width x height "Pondfall!" window, paced to `rate` frames a second (0: not paced,
// for a page, whose animation frames pace it), starts the game's whole state afresh
// (startplay) and loads the duck picture, so it may run again in one process; the step method
// is left as it is. False, after the platform's one line on stderr, when the window cannot be
// opened.
bool startgame(Play& play, int width = defaultwidth, int height = defaultheight,
               int ducks = defaultducks, int rate = 60);

// Escape held: tested before every frame.
bool escapeheld();

// Whether a frame is drawn: always where it is seen. A headless run draws only the frames it
// saves as pictures; the drawing changes nothing that a later step, drop or dump reads.
enum class Drawing { shown, skipped };

// One frame: clear, the grab, one world step unless Space is held (and the pond holding its
// ducks after it), the view, the drop request, the refusal text, the sounds (and M), then
// present paced to the window's rate. Skipped drawing leaves out the clear, the view, the
// refusal text and the present.
void runframe(Play& play, Drawing drawing = Drawing::shown);

// One pass of the frame loop: false, running no frame, when Escape is held before it; else
// runs a frame.
bool playframe(Play& play, Drawing drawing = Drawing::shown);

// Closes the window.
void stopgame();

}  // namespace pondfall
