// How a point meets the world box and the active region, for programs; the phases use
// worldbox.h directly.
#include "physics/worldbox.h"

#include "physics/worldedit.h"

namespace pondfall {

int clamptoworld(World& world, Verlet& p) {
  checkhome(world, p, "clamptoworld");
  clampinbox(world, p);
  return 0;
}

bool inactiveregion(const World& world, const Verlet& p) {
  checkhome(world, p, "inactiveregion");
  return inregion(world, p);
}

}  // namespace pondfall
