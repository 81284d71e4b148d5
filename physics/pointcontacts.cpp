#include "physics/pointcontacts.h"

#include "physics/contactgrid.h"
#include "physics/pointpair.h"
#include "physics/stepscratch.h"
#include "physics/verlet.h"
#include "physics/worldbox.h"

namespace pondfall {

namespace {

// The reference's pair: the point itself is read only past the reach test. Inline: this is
// the quadratic inner loop.
inline void touch(const World& world, Verlet& v, int j, Position& wpos, float reach) {
  Offset o;
  if (!withinreach(v, wpos, reach, o)) return;
  Verlet& w = *world.verlets[j];
  Overlap lap;
  if (!overlapping(v, o, w.ID, w.Siz, lap)) return;
  pushapart(world, v, w, lap);
  wpos = {w.X, w.Y};
}

// The phase as the reference does it: the quadratic scan of every pair.
int movepointsreference(World& world) {
  const int n = world.verlets.count();
  std::vector<Candidate>& candidates = world.scratch->candidates;
  std::vector<int>& stayers = world.scratch->stayers;
  for (int i = 0; i < n; ++i) {
    const Verlet& p = *world.verlets[i];
    candidates[i] = {{p.X, p.Y}, p.ghost == 0};
  }
  int staying = 0;
  for (int i = 0; i < n; ++i) {
    Verlet& v = *world.verlets[i];
    if (v.active == 1) {
      clampinbox(world, v);
      candidates[i].at = {v.X, v.Y};
    }
    if (v.active != 1 || !inregion(world, v)) {
      if (candidates[i].open) stayers[staying++] = i;
      continue;
    }
    v.done = 1;
    integrate(world, v);
    candidates[i].open = false;
    if (v.ghost != 0) continue;

    // Each integrated pair is examined once, when its lower-indexed point moves; the slots are
    // visited in ascending order, the stayers below i first.
    const float reach = static_cast<float>(world.maxdiameter);
    for (int k = 0; k < staying; ++k) touch(world, v, stayers[k], candidates[stayers[k]].at, reach);
    for (int j = i + 1; j < n; ++j) {
      if (candidates[j].open) touch(world, v, j, candidates[j].at, reach);
    }
  }
  for (int i = 0; i < n; ++i) world.verlets[i]->done = 0;
  return 0;
}

}  // namespace

// Below this many points the plain scan is quicker than keeping a grid; where the two meet
// with the game's ducks is in docs/benchmarks.md.
constexpr int gridfrom = 192;

int movepoints(World& world) {
  if (world.stepmethod == StepMethod::reference || world.verlets.count() < gridfrom) {
    return movepointsreference(world);
  }
  return movepointsgrid(world, *world.scratch->grid);
}

int movepoints() { return movepoints(defaultworld); }

}  // namespace pondfall
