// The play: everything a frame of the game reads and writes beyond the world's tables, the
// sprites, the camera and the game's three named globals (duckcount, duckimage, nomoreducks).
// Plain data, so a copy of it, with the world as it was, is the game at that moment.
//
//   Play play;
//   startplay(play, width, height, ducks);   // the whole game state afresh
#pragma once

#include "game/cues.h"
#include "game/drops.h"
#include "game/grab.h"
#include "game/pond.h"

namespace pondfall {

struct Play {
  Pond pond;                     // its size, and whether it holds its ducks yet
  int ducklimit = defaultducks;  // drop requests past this many ducks are refused
  Hands hands;                   // what the right button and each finger hold
  DropAsk dropask;               // a finger's drop that waits for the drop request
  Ear ear;                       // what was heard of each duck on the last frame
};

// Starts a game's whole state afresh, the one place that does: empty world tables with their
// parameters, the camera, no sprites, the named globals as at start-up (duckimage empty), and
// `play` with the pond of a width x height window built, holding from the start unless it is
// the default one, and the duck limit `ducks`. The zoom centre is set from the open window.
void startplay(Play& play, int width, int height, int ducks);

}  // namespace pondfall
