// Polyseg: a static wall segment. Points meet its body in the third phase of a step; its two
// ends are fixed, zero-radius points in verlets, so its corners push points in the first phase.
// Reference: docs/physics.md.
#pragma once

#include <memory>

#include "physics/world.h"

namespace pondfall {

struct Polyseg {
  int index = 0;                    // slot in its world's polysegs
  float X1 = 0.0f;                  // first end
  float Y1 = 0.0f;
  float X2 = 0.0f;                  // second end
  float Y2 = 0.0f;
  float Friction = 0.0f;            // taken off a touching point's fricap at every contact
  std::shared_ptr<Verlet> v1;       // the end points, also held by verlets
  std::shared_ptr<Verlet> v2;
  int flipped = 0;                  // 1: steep, contacts are worked with x and y exchanged
  std::shared_ptr<WorldHome> home;  // the world it was made in

  // Makes a segment, enters its two inactive end points into the world's verlets (first end
  // first) and the segment into its polysegs. Steepness is decided here, once.
  // Throws std::length_error when polysegs or verlets has no room for it. Without a world: the
  // default world.
  static std::shared_ptr<Polyseg> Create(World& world, float x1, float y1, float x2, float y2,
                                         float friction);
  static std::shared_ptr<Polyseg> Create(float x1, float y1, float x2, float y2, float friction);

  int setfriction(float f);
  // Moves the ends and their points; flipped and the points' previous positions stay.
  int reposition(float x1, float y1, float x2, float y2);
  // Swap-removal from the polysegs of the world it is in; the end points stay in verlets. Does
  // nothing when not live there.
  int remove();
};

}  // namespace pondfall
