#include "physics/checksum.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "physics/constraint.h"
#include "physics/polyseg.h"
#include "physics/snapshotfields.h"
#include "physics/verlet.h"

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

// A point's physics state, every field but those only drawn: its floats in the order of its
// list, then its ints.
template <class Number>
void addpoint(Fnv& f, const Verlet& p) {
  pointfields(p, [&f](const char*, const auto& v, FieldRole role) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(v)>, Number>) {
      if (role != FieldRole::look) f.add(v);
    }
  });
}

// A constraint's or segment's point by its slot; -1 for a point no longer in verlets.
int slotof(const World& world, const std::shared_ptr<Verlet>& p) {
  return p && world.verlets.holds(*p) ? p->index : -1;
}

}  // namespace

std::uint64_t worldchecksum(const World& world) {
  Fnv f;
  f.add(world.verlets.count());
  f.add(world.constraints.count());
  f.add(world.polysegs.count());
  f.add(world.maxdiameter);
  for (int i = 0; i < world.verlets.count(); ++i) {
    addpoint<float>(f, *world.verlets[i]);
    addpoint<int>(f, *world.verlets[i]);
  }
  for (int i = 0; i < world.constraints.count(); ++i) {
    const Constraint& c = *world.constraints[i];
    f.add(slotof(world, c.v1));
    f.add(slotof(world, c.v2));
    f.add(c.Length);
    f.add(c.Elasticity);
  }
  for (int i = 0; i < world.polysegs.count(); ++i) {
    const Polyseg& s = *world.polysegs[i];
    for (float v : {s.X1, s.Y1, s.X2, s.Y2, s.Friction}) f.add(v);
    f.add(s.flipped);
    f.add(slotof(world, s.v1));
    f.add(slotof(world, s.v2));
  }
  return f.h;
}

std::uint64_t worldchecksum() { return worldchecksum(defaultworld); }

}  // namespace pondfall
