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
inline void integrate(const WorldParameters& w, Verlet& v) {
  v.Collided = 0;
  v.VX = (v.X - v.OX) * w.damping;
  v.VY = (v.Y - v.OY) * w.damping;
  v.VX = v.VX * v.fricap;
  v.VY = v.VY * v.fricap;
  v.fricap = 1.0f;
  v.VX = v.VX + w.gravx;
  v.VY = v.VY + w.gravy;
  v.OX = v.X;
  v.OY = v.Y;
  v.X = v.X + v.VX;
  v.Y = v.Y + v.VY;
}

// One pair's test, in three parts so that each search can read the other point where it is
// cheapest, yet both make the very same float operations in the very same order.

// The offset from the other point to v, and whether it is within reach on both axes.
struct Offset {
  float dx, dy;
};
inline bool withinreach(const Verlet& v, Position wpos, float reach, Offset& o) {
  o = {v.X - wpos.x, v.Y - wpos.y};
  return std::fabs(o.dx) < reach && std::fabs(o.dy) < reach;
}

// Whether v overlaps the other point (of group id and radius siz): not in one group, closer
// than their radii, and not on top of each other, which gives no direction.
struct Overlap {
  Offset o;
  float d, s;
};
inline bool overlapping(const Verlet& v, const Offset& o, int id, float siz, Overlap& lap) {
  if (v.ID == id) return false;
  lap.o = o;
  lap.d = std::sqrt(o.dx * o.dx + o.dy * o.dy);
  lap.s = v.Siz + siz;
  return lap.d < lap.s && lap.d > 0.0f;
}

// Pushes the overlapping pair apart. The response is deliberately asymmetric: v takes its whole
// share, the other point w only 0.3 of its own. w is a Verlet, or whatever holds those of its
// fields under the same names (the fast search keeps them side by side for the phase).
template <class Other>
void pushapart(const WorldParameters& world, Verlet& v, Other& w, const Overlap& lap) {
  v.fricap = v.fricap - w.friccr;
  w.fricap = w.fricap - v.friccr;
  const MassShares share = massshares(v.mass, w.mass);
  const float px = (lap.d - lap.s) * (lap.o.dx / lap.d);
  const float py = (lap.d - lap.s) * (lap.o.dy / lap.d);
  v.X = v.X - px * share.b * world.contactpush;
  v.Y = v.Y - py * share.b * world.contactpush;
  if (w.active == 1) {
    w.X = w.X + px * share.a * 0.3f;
    w.Y = w.Y + py * share.a * 0.3f;
  }
}

}  // namespace pondfall
