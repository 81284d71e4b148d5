#include "physics/checksum.h"

#include <cmath>
#include <limits>

#include "physics/constraint.h"
#include "physics/polyseg.h"
#include "physics/verlet.h"
#include "physics/world.h"

namespace pondfall {

namespace {

struct Fnv {
  std::uint64_t h = 1469598103934665603ull;

  void bytes(const void* data, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  void add(int v) { bytes(&v, sizeof v); }
  void add(float v) {
    if (std::isnan(v)) v = std::numeric_limits<float>::quiet_NaN();
    bytes(&v, sizeof v);
  }
};

// A constraint's or segment's point by its slot; -1 for a point no longer in verlets.
int slotof(const std::shared_ptr<Verlet>& p) { return p && verlets.holds(*p) ? p->index : -1; }

}  // namespace

std::uint64_t worldchecksum() {
  Fnv f;
  f.add(verletcount);
  f.add(constraintcount);
  f.add(polysegcount);
  f.add(maxdiameter);
  for (int i = 0; i < verletcount; ++i) {
    const Verlet& p = *verlets[i];
    for (float v : {p.X, p.Y, p.OX, p.OY, p.VX, p.VY, p.Siz, p.mass, p.fricap, p.friccr}) f.add(v);
    for (int v : {p.Collided, p.ID, p.active, p.done, p.ghost}) f.add(v);
  }
  for (int i = 0; i < constraintcount; ++i) {
    const Constraint& c = *constraints[i];
    f.add(slotof(c.v1));
    f.add(slotof(c.v2));
    f.add(c.Length);
    f.add(c.Elasticity);
  }
  for (int i = 0; i < polysegcount; ++i) {
    const Polyseg& s = *polysegs[i];
    for (float v : {s.X1, s.Y1, s.X2, s.Y2, s.Friction}) f.add(v);
    f.add(s.flipped);
    f.add(slotof(s.v1));
    f.add(slotof(s.v2));
  }
  return f.h;
}

}  // namespace pondfall
