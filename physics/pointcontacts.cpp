#include "physics/pointcontacts.h"

#include <array>
#include <cmath>

#include "physics/massshare.h"
#include "physics/verlet.h"
#include "physics/world.h"

namespace pondfall {

// What the contact search reads of every point, kept in one dense array so that the quadratic
// inner loop walks contiguous memory instead of following a pointer per pair. It is filled at
// the start of the phase and kept in step with every write the phase makes to a point that can
// still be searched, so the search sees exactly the positions the points hold.
struct Candidate {
  float x;
  float y;
  bool open;  // not integrated yet in this phase, and not a ghost
};
static std::array<Candidate, verletcapacity> candidates;

static void mirror(const Verlet& p, int slot) {
  candidates[slot].x = p.X;
  candidates[slot].y = p.Y;
}

// Position-based integration: the velocity is the last displacement, damped, scaled by the
// friction the point collected since its previous integration, plus gravity.
static void integrate(Verlet& v) {
  v.done = 1;
  v.Collided = 0;
  v.VX = (v.X - v.OX) * damping;
  v.VY = (v.Y - v.OY) * damping;
  v.VX = v.VX * v.fricap;
  v.VY = v.VY * v.fricap;
  v.fricap = 1.0f;
  v.VX = v.VX + gravx;
  v.VY = v.VY + gravy;
  v.OX = v.X;
  v.OY = v.Y;
  v.X = v.X + v.VX;
  v.Y = v.Y + v.VY;
}

// Pushes the just-integrated point v and the point w in slot j apart when they overlap. The
// response is deliberately asymmetric: v takes its whole share, w only 0.3 of its own.
// Marked inline because it sits in the quadratic loop: called out of line, the step is twice
// as slow.
inline void touch(Verlet& v, int j, float reach) {
  const float dx = v.X - candidates[j].x;
  const float dy = v.Y - candidates[j].y;
  if (!(std::fabs(dx) < reach) || !(std::fabs(dy) < reach)) return;
  Verlet& w = *verlets[j];
  if (v.ID == w.ID) return;
  const float d = std::sqrt(dx * dx + dy * dy);
  const float s = v.Siz + w.Siz;
  if (!(d < s) || !(d > 0.0f)) return;  // coincident points give no direction

  v.fricap = v.fricap - w.friccr;
  w.fricap = w.fricap - v.friccr;
  const MassShares share = massshares(v.mass, w.mass);
  const float px = (d - s) * (dx / d);
  const float py = (d - s) * (dy / d);
  v.X = v.X - px * share.b * contactpush;
  v.Y = v.Y - py * share.b * contactpush;
  if (w.active == 1) {
    w.X = w.X + px * share.a * 0.3f;
    w.Y = w.Y + py * share.a * 0.3f;
    mirror(w, j);
  }
}

// Below the point being integrated, the open points are only those that are never integrated in
// this phase (fixed, or outside the active region); every point above it is still open unless
// it is a ghost. Listing the former as they are passed lets the search skip the closed ones.
static std::array<int, verletcapacity> stayers;

int movepoints() {
  const int n = verletcount;
  for (int i = 0; i < n; ++i) {
    const Verlet& p = *verlets[i];
    candidates[i] = {p.X, p.Y, p.ghost == 0};
  }
  int staying = 0;
  for (int i = 0; i < n; ++i) {
    Verlet& v = *verlets[i];
    if (v.active == 1) {
      clamptoworld(v);
      mirror(v, i);
    }
    if (v.active != 1 || !inactiveregion(v)) {
      if (candidates[i].open) stayers[staying++] = i;
      continue;
    }
    integrate(v);
    candidates[i].open = false;
    if (v.ghost != 0) continue;

    // Each integrated pair is examined once, when its lower-indexed point moves; the slots are
    // visited in ascending order, the stayers below i first.
    const float reach = static_cast<float>(maxdiameter);
    for (int k = 0; k < staying; ++k) touch(v, stayers[k], reach);
    for (int j = i + 1; j < n; ++j) {
      if (candidates[j].open) touch(v, j, reach);
    }
  }
  for (int i = 0; i < n; ++i) verlets[i]->done = 0;
  return 0;
}

}  // namespace pondfall
