#include "physics/constraintreference.h"

#include "physics/constraint.h"
#include "physics/constraintpair.h"
#include "physics/verlet.h"
#include "physics/world.h"

namespace pondfall {

// Moves both ends toward the rest length, each by the other's mass share.
static void relax(Constraint& c, Strength s) {
  Verlet& a = *c.v1;
  Verlet& b = *c.v2;
  relaxends(a.X, a.Y, b.X, b.Y, c.Length, massshares(a.mass, b.mass), a.active == 1,
            b.active == 1, s);
  a.Collided = 0;
  b.Collided = 0;
}

int relaxconstraintsreference(World& world) {
  // Counted down, so that no count of passes can overflow the counter.
  for (int left = world.iterations; left > 0; --left) {
    const int m = world.constraints.count();
    const bool lastfour = left <= 4;
    for (int j = 0; j < m; ++j) {
      Constraint& c = *world.constraints[j];
      relax(c, strengthof(c.Elasticity, lastfour));
    }
  }
  return 0;
}

}  // namespace pondfall
