// The fast relaxation. What a pass does to one point is the sequence of corrections of the
// constraints that hold it, in table order; constraints that share no point can run in any
// order, and side by side, without changing a bit. So every step:
// - each constraint gets a level, one more than the highest level of the constraints before it
//   that share one of its points; constraints of one level share no point, and running the
//   levels in turn keeps every point's sequence of corrections;
// - what cannot change during the step (the mass shares, which end may move, the rest length,
//   the divisor) is worked out once instead of once per pass, and laid out densely in the order
//   the passes read it;
// - the points' positions are worked on in dense arrays and written back at the end.
#include "physics/constraintbatches.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "physics/constraint.h"
#include "physics/constraintpair.h"
#include "physics/verlet.h"
#include "physics/world.h"

namespace pondfall {

int relaxconstraintsreference();

namespace {

// One constraint as the passes read it, in level order.
struct Link {
  int a;         // slot of v1
  int b;         // slot of v2
  float length;
  MassShares share;
  float elasticity;
  bool amoves;
  bool bmoves;
};

std::array<Link, constraintcapacity> links;
std::array<int, constraintcapacity> levelof;
std::array<int, constraintcapacity + 1> levelstart;  // the links of level l: [start l, start l+1)
std::array<int, constraintcapacity + 1> levelfill;
std::array<int, verletcapacity> lastlevel;
std::array<float, verletcapacity> xs;
std::array<float, verletcapacity> ys;

// The batched passes read points by their slots, so every constraint's points must be live.
// A point removed from verlets is still moved by its constraints; such a world is left to the
// reference.
bool allendslive(int m) {
  for (int j = 0; j < m; ++j) {
    const Constraint& c = *constraints[j];
    if (!verlets.holds(*c.v1) || !verlets.holds(*c.v2)) return false;
  }
  return true;
}

// Levels and the links in level order; returns the number of levels.
int schedule(int m, int n) {
  std::fill_n(lastlevel.begin(), n, 0);
  int levels = 0;
  for (int j = 0; j < m; ++j) {
    const Constraint& c = *constraints[j];
    const int a = c.v1->index, b = c.v2->index;
    const int level = std::max(lastlevel[a], lastlevel[b]);
    lastlevel[a] = lastlevel[b] = level + 1;
    levelof[j] = level;
    levels = std::max(levels, level + 1);
  }
  std::fill_n(levelstart.begin(), levels + 1, 0);
  for (int j = 0; j < m; ++j) ++levelstart[levelof[j] + 1];
  for (int l = 0; l < levels; ++l) levelstart[l + 1] += levelstart[l];
  std::copy_n(levelstart.begin(), levels, levelfill.begin());
  for (int j = 0; j < m; ++j) {
    const Constraint& c = *constraints[j];
    const Verlet& a = *c.v1;
    const Verlet& b = *c.v2;
    links[levelfill[levelof[j]]++] = {a.index, b.index, c.Length, massshares(a.mass, b.mass),
                                 c.Elasticity, a.active == 1, b.active == 1};
  }
  return levels;
}

void pass(int m, bool lastfour) {
  for (int i = 0; i < m; ++i) {
    const Link& k = links[i];
    relaxends(xs[k.a], ys[k.a], xs[k.b], ys[k.b], k.length, k.share, k.amoves, k.bmoves,
              strengthof(k.elasticity, lastfour));
  }
}

}  // namespace

int relaxconstraintsbatched() {
  const int passes = iterations;
  const int m = constraintcount;
  const int n = verletcount;
  if (passes < 1 || m == 0) return 0;
  if (!allendslive(m)) return relaxconstraintsreference();
  schedule(m, n);
  for (int i = 0; i < n; ++i) {
    xs[i] = verlets[i]->X;
    ys[i] = verlets[i]->Y;
  }
  for (int p = 1; p <= passes; ++p) pass(m, p > iterations - 4);
  for (int i = 0; i < n; ++i) {
    Verlet& v = *verlets[i];
    v.X = xs[i];
    v.Y = ys[i];
  }
  for (int j = 0; j < m; ++j) {
    constraints[j]->v1->Collided = 0;
    constraints[j]->v2->Collided = 0;
  }
  return 0;
}

}  // namespace pondfall
