// The game: start-up and the frame. Talks to the platform layer only, so the same code runs in
// a window, in a web page or headless with injected input on a virtual clock. Every way the
// game runs (played, recorded, replayed, in a page) drives these through session/session.h.
//
//   Game game;
//   if (!startgame(game)) return 1;
//   while (playframe(game)) {}   // until Escape is held
//   stopgame();
#pragma once

#include "game/play.h"
#include "game/rewind.h"
#include "game/speaker.h"
#include "physics/world.h"

namespace pondfall {

// The title of the window, and of the message boxes that tell the player what went wrong.
inline constexpr const char* gametitle = "Pondfall!";

// The running game: the world it plays in, the play, and the history a rewind goes back
// through; beside them the sprites and the named globals. The game plays in the process's
// default world, where the specified names (verlets, stepworld(n), ...) reach.
struct Game {
  World* world = &defaultworld;
  Play play;
  History history;
  Speaker speaker;  // what the game sounds like, heard after each frame
};

// Starts a game's whole state afresh, the one place that does: empty world tables with their
// parameters, the camera, no sprites, the named globals as at start-up (duckimage empty), the
// play with the pond of a width x height window built, holding from the start unless it is the
// default one, and the duck limit `ducks`; and the history with that state alone (keeping as
// it was set). The zoom centre is set from the open window.
void startplay(Game& game, int width, int height, int ducks);

// Opens the width x height "Pondfall!" window, paced to `rate` frames a second (0: not paced,
// for a page, whose animation frames pace it), starts the game's whole state afresh
// (startplay) and loads the duck picture, so it may run again in one process; the step method
// is left as it is. False, after the platform's one line on stderr, when the window cannot be
// opened.
bool startgame(Game& game, int width = defaultwidth, int height = defaultheight,
               int ducks = defaultducks, int rate = 60);

// Escape held: tested before every frame.
bool escapeheld();

// Whether a frame is drawn: always where it is seen. A headless run draws only the frames it
// saves as pictures; the drawing changes nothing that a later step, drop or dump reads.
enum class Drawing { shown, skipped };

// One frame: clear, the grab, one world step unless Space is held (and the pond holding its
// ducks after it), the view, the drop request, the refusal text, the sounds (and M), then
// present paced to the window's rate; the history follows the world before the stages and
// keeps the state they left after them. While R is held, a rewound frame instead: clear, the
// kept state before put back, the view, the refusal text, silence (and M), present. A press of
// A, a mouse button or a finger while R is held does nothing, then or later. Skipped drawing
// leaves out the clear, the view, the refusal text and the present.
void runframe(Game& game, Drawing drawing = Drawing::shown);

// One pass of the frame loop: false, running no frame, when Escape is held before it; else
// runs a frame.
bool playframe(Game& game, Drawing drawing = Drawing::shown);

// Closes the window.
void stopgame();

}  // namespace pondfall
