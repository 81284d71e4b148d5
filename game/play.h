// The play: everything a frame of the game reads and writes beyond the world's tables, the
// sprites, the camera and the game's three named globals (duckcount, duckimage, nomoreducks).
// Plain data, so a copy of it, with the world as it was, is the game at that moment.
// startplay (game/game.h) starts it afresh with the rest of the game.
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
  bool operator==(const Play&) const = default;
};

// The stages of a frame that move the world once the hands have pulled: one step unless the
// frame is paused, then the pond holding what its walls let through. A forward frame runs them,
// and so does a rewind that runs a kept frame again, so that the two cannot part.
void movestage(const Play& play, bool stepped);

// A duck limit set over a play's (the replay's --ducks over a restored snapshot's): later drop
// requests count against it, a limit below the ducks there are refusing the next. A pond whose
// limit is not the default one holds its ducks, as one started with that limit does.
void setducklimit(Play& play, int ducks);

}  // namespace pondfall
