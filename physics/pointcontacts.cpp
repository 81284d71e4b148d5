#include "physics/pointcontacts.h"

#include <array>

#include "physics/contactgrid.h"
#include "physics/pointpair.h"
#include "physics/verlet.h"
#include "physics/world.h"

namespace pondfall {

namespace {

// What the quadratic inner loop reads of every point, side by side in one dense array instead of
// a pointer per pair: its position, and whether the search may still visit it (not integrated
// yet in this phase, and not a ghost).
struct Candidate {
  Position at;
  bool open;
};
std::array<Candidate, verletcapacity> candidates;

// The reference's pair: the point itself is read only past the reach test. Inline: this is
// the quadratic inner loop.
inline void touch(Verlet& v, int j, Position& wpos, float reach) {
  Offset o;
  if (!withinreach(v, wpos, reach, o)) return;
  Verlet& w = *verlets[j];
  Overlap lap;
  if (!overlapping(v, o, w.ID, w.Siz, lap)) return;
  pushapart(v, w, lap);
  wpos = {w.X, w.Y};
}

// Below the point being integrated, the open points are only those that are never integrated in
// this phase (fixed, or outside the active region); every point above it is still open unless
// it is a ghost. Listing the former as they are passed lets the search skip the closed ones.
std::array<int, verletcapacity> stayers;

}  // namespace

int movepointsreference() {
  const int n = verletcount;
  for (int i = 0; i < n; ++i) {
    const Verlet& p = *verlets[i];
    candidates[i] = {{p.X, p.Y}, p.ghost == 0};
  }
  int staying = 0;
  for (int i = 0; i < n; ++i) {
    Verlet& v = *verlets[i];
    if (v.active == 1) {
      clamptoworld(v);
      candidates[i].at = {v.X, v.Y};
    }
    if (v.active != 1 || !inactiveregion(v)) {
      if (candidates[i].open) stayers[staying++] = i;
      continue;
    }
    v.done = 1;
    integrate(v);
    candidates[i].open = false;
    if (v.ghost != 0) continue;

    // Each integrated pair is examined once, when its lower-indexed point moves; the slots are
    // visited in ascending order, the stayers below i first.
    const float reach = static_cast<float>(maxdiameter);
    for (int k = 0; k < staying; ++k) touch(v, stayers[k], candidates[stayers[k]].at, reach);
    for (int j = i + 1; j < n; ++j) {
      if (candidates[j].open) touch(v, j, candidates[j].at, reach);
    }
  }
  for (int i = 0; i < n; ++i) verlets[i]->done = 0;
  return 0;
}

// Below this many points the plain scan is quicker than keeping a grid; where the two meet
// with the game's ducks is in docs/benchmarks.md.
constexpr int gridfrom = 192;

int movepoints() {
  if (stepmethod == StepMethod::reference || verletcount < gridfrom) return movepointsreference();
  return movepointsgrid();
}

}  // namespace pondfall
