// The step driver: the three phases in their fixed order. Declared in world.h with the rest of
// the world's interface; kept apart from the state so that the phases, which read the state,
// are not also included by it.
#include "physics/constraint.h"
#include "physics/pointcontacts.h"
#include "physics/wallcontacts.h"
#include "physics/world.h"

namespace pondfall {

int stepworld(World& world, int n) {
  for (int left = n; left > 0; --left) {
    movepoints(world);
    relaxconstraints(world);
    collidewalls(world);
  }
  return 0;
}

}  // namespace pondfall
