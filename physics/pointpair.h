// What both contact searches share: a point's integration and the test and response of one
// pair. Kept in one place so that the fast search and the reference make the very same float
// operations in the very same order. Internal to the library.
#pragma once

#include <cmath>

#include "physics/massshare.h"
#include "physics/verlet.h"
#include "physics/world.h"

namespace pondfall {

// A point's position as the contact searches read it: a dense copy, kept in step with every
// write the phase makes to a point that can still be searched.
struct Position {
  float x;
  float y;
};

// Position-based integration: the velocity is the last displacement, damped, scaled by the
// friction the point collected since its previous integration, plus gravity.
inline void integrate(Verlet& v) {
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

// Pushes the just-integrated point v and the point in slot j (at wpos) apart when they
// overlap; true when they touched. The response is deliberately asymmetric: v takes its whole
// share, the other point only 0.3 of its own. Inline, and the point itself is read only past
// the reach test: this is the innermost loop of both searches.
inline bool touch(Verlet& v, int j, Position& wpos, float reach) {
  const float dx = v.X - wpos.x;
  const float dy = v.Y - wpos.y;
  if (!(std::fabs(dx) < reach) || !(std::fabs(dy) < reach)) return false;
  Verlet& w = *verlets[j];
  if (v.ID == w.ID) return false;
  const float d = std::sqrt(dx * dx + dy * dy);
  const float s = v.Siz + w.Siz;
  if (!(d < s) || !(d > 0.0f)) return false;  // coincident points give no direction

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
    wpos = {w.X, w.Y};
  }
  return true;
}

}  // namespace pondfall
