#include "physics/polyseg.h"

#include <cmath>
#include <stdexcept>

#include "physics/verlet.h"
#include "physics/worldedit.h"

namespace pondfall {

// Steep segments have their contacts worked with x and y exchanged, so that the line's slope
// never exceeds 1 in size. The ratio is unguarded on purpose: a vertical segment's infinite
// ratio makes it steep, and a zero-length segment's NaN makes it not steep.
static int steep(float x1, float y1, float x2, float y2) {
  return std::fabs((y1 - y2) / (x1 - x2)) > 1.0f ? 1 : 0;
}

// An end point: a fixed, zero-radius obstacle of group 0 at the segment's corner.
static std::shared_ptr<Verlet> cornerpoint(World& world, float x, float y) {
  return Verlet::Create(world, x, y, 0.0f, 1.0f, 0, 0, 0.0f, 0.0f, 0.0f);
}

std::shared_ptr<Polyseg> Polyseg::Create(World& world, float x1, float y1, float x2, float y2,
                                         float friction) {
  // Check both tables first, so a refused segment leaves no stray end points behind.
  if (world.polysegs.count() >= polysegcapacity || world.verlets.count() > verletcapacity - 2) {
    throw std::length_error("polysegs or verlets has no room for another segment");
  }
  auto s = std::make_shared<Polyseg>();
  s->flipped = steep(x1, y1, x2, y2);
  s->X1 = x1;
  s->Y1 = y1;
  s->X2 = x2;
  s->Y2 = y2;
  s->Friction = friction;
  s->v1 = cornerpoint(world, x1, y1);
  s->v2 = cornerpoint(world, x2, y2);
  admit(world, s);
  return s;
}

std::shared_ptr<Polyseg> Polyseg::Create(float x1, float y1, float x2, float y2, float friction) {
  return Create(defaultworld, x1, y1, x2, y2, friction);
}

int Polyseg::setfriction(float f) { Friction = f; return 0; }

int Polyseg::reposition(float x1, float y1, float x2, float y2) {
  X1 = x1;
  Y1 = y1;
  X2 = x2;
  Y2 = y2;
  v1->X = X1;
  v1->Y = Y1;
  v2->X = X2;
  v2->Y = Y2;
  return 0;
}

int Polyseg::remove() { removefromhome(*this); return 0; }

}  // namespace pondfall
