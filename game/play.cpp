/*
 * Runs one step before the pond's correction, and sets a duck limit that never turns holding off.
 */
#include "game/play.h"

#include "physics/world.h"

namespace pondfall {

void movestage(const Play& play, bool stepped) {
  if (!stepped) return;
  stepworld(1);
  holdpond(play.pond);
}

void setducklimit(Play& play, int ducks) {
  play.ducklimit = ducks;
  play.pond.holds = play.pond.holds || ducks != defaultducks;
}

}  // namespace pondfall
