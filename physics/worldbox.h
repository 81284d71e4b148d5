// How a point meets the world box and the active region, as the phases test it: the public
// clamptoworld and inactiveregion (physics/world.h) check that the point is the world's first.
// Internal to the library.
#pragma once

#include "physics/verlet.h"
#include "physics/world.h"

namespace pondfall {

inline void clampinbox(const WorldParameters& w, Verlet& p) {
  if (p.X + p.Siz > static_cast<float>(w.worldright)) {
    p.OX = p.X;
    p.X = static_cast<float>(w.worldright) - p.Siz;
  } else if (!(p.X - p.Siz >= static_cast<float>(w.worldleft))) {  // also catches NaN
    p.OX = p.X;
    p.X = static_cast<float>(w.worldleft) + p.Siz;
  }
  if (p.Y + p.Siz > static_cast<float>(w.worldbottom)) {
    p.OY = p.Y;
    p.Y = static_cast<float>(w.worldbottom) - p.Siz;
  } else if (!(p.Y - p.Siz >= static_cast<float>(w.worldtop))) {
    p.OY = p.Y;
    p.Y = static_cast<float>(w.worldtop) + p.Siz;
  }
}

inline bool inregion(const WorldParameters& w, const Verlet& p) {
  return p.X < static_cast<float>(w.activeright) && p.X > static_cast<float>(w.activeleft) &&
         p.Y > static_cast<float>(w.activetop) && p.Y < static_cast<float>(w.activebottom);
}

}  // namespace pondfall
