// One constraint's correction of its two ends, shared by the reference relaxation and the
// batched one so that both make the very same float operations. Internal to the library.
#pragma once

#include <cmath>

#include "physics/massshare.h"

namespace pondfall {

// How strongly one pass corrects a constraint: at full strength, or divided by k.
struct Strength {
  bool full;
  float k;
};

// An elasticity of exactly 1 corrects a twentieth in the early passes and all of the error in the
// last four; any other elasticity divides every correction by its value.
inline Strength strengthof(float elasticity, bool lastfour) {
  if (elasticity == 1.0f) return {lastfour, 20.0f};
  return {false, elasticity};
}

// One end's move along the half offset h.
inline float correction(float e, float h, float share, Strength s) {
  const float move = e * h * share;
  return s.full ? move : move / s.k;
}

// Moves both ends toward the rest length, each by the other's mass share; a fixed end stays.
// The ends are passed by reference and read after every write, so a constraint whose two ends
// are one point behaves as it always has.
inline void relaxends(float& ax, float& ay, float& bx, float& by, float length, MassShares share,
                      bool amoves, bool bmoves, Strength s) {
  const float dx = ax - bx;
  const float dy = ay - by;
  const float d = std::sqrt(dx * dx + dy * dy);
  const float e = d == 0.0f ? 0.0f : (d - length) / d;
  const float hx = dx * 0.5f;
  const float hy = dy * 0.5f;
  if (amoves) {
    ax = ax - correction(e, hx, share.b, s);
    ay = ay - correction(e, hy, share.b, s);
  }
  if (bmoves) {
    bx = bx + correction(e, hx, share.a, s);
    by = by + correction(e, hy, share.a, s);
  }
}

}  // namespace pondfall
