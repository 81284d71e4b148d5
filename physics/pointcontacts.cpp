#include "physics/pointcontacts.h"

#include <cmath>

#include "physics/massshare.h"
#include "physics/verlet.h"
#include "physics/world.h"

namespace pondfall {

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

// Pushes the just-integrated point v and the point w apart when they overlap. The response is
// deliberately asymmetric: v takes its whole share, w only 0.3 of its own.
static void touch(Verlet& v, Verlet& w, float reach) {
  const float dx = v.X - w.X;
  const float dy = v.Y - w.Y;
  if (!(std::fabs(dx) < reach) || !(std::fabs(dy) < reach)) return;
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
  }
}

int movepoints() {
  const int n = verletcount;
  for (int i = 0; i < n; ++i) {
    Verlet& v = *verlets[i];
    if (v.active != 1) continue;
    clamptoworld(v);
    if (!inactiveregion(v)) continue;
    integrate(v);
    if (v.ghost != 0) continue;

    // Points integrated earlier in this phase carry done = 1: each integrated pair is examined
    // once, when its lower-indexed point moves.
    const float reach = static_cast<float>(maxdiameter);
    for (int j = 0; j < n; ++j) {
      Verlet& w = *verlets[j];
      if (w.done != 0 || w.ghost != 0) continue;
      touch(v, w, reach);
    }
  }
  for (int i = 0; i < n; ++i) verlets[i]->done = 0;
  return 0;
}

}  // namespace pondfall
