#include "physics/snapshot.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "physics/constraint.h"
#include "physics/polyseg.h"
#include "physics/verlet.h"
#include "physics/wallcontacts.h"

namespace pondfall {

namespace {

PointValues valuesof(const Verlet& p) {
  return {p.X,    p.Y,      p.OX,     p.OY,   p.VX,     p.VY,     p.Siz,    p.Collided,
          p.ID,   p.mass,   p.active, p.fricap, p.friccr, p.done,  p.hidden, p.ghost,
          p.angle, p.alph,  p.sclx,   p.scly, p.r,      p.g,      p.b,      p.blendmode};
}

// Everything but the slot and the image.
void fill(Verlet& p, const PointValues& v) {
  p.X = v.X;
  p.Y = v.Y;
  p.OX = v.OX;
  p.OY = v.OY;
  p.VX = v.VX;
  p.VY = v.VY;
  p.Siz = v.Siz;
  p.Collided = v.Collided;
  p.ID = v.ID;
  p.mass = v.mass;
  p.active = v.active;
  p.fricap = v.fricap;
  p.friccr = v.friccr;
  p.done = v.done;
  p.hidden = v.hidden;
  p.ghost = v.ghost;
  p.angle = v.angle;
  p.alph = v.alph;
  p.sclx = v.sclx;
  p.scly = v.scly;
  p.r = v.r;
  p.g = v.g;
  p.b = v.b;
  p.blendmode = v.blendmode;
}

WorldParameters currentparameters() {
  return {gravx,       gravy,       damping,      contactpush, iterations, maxdiameter,
          worldleft,   worldright,  worldtop,     worldbottom, activeleft, activeright,
          activetop,   activebottom, crossx,      crossy,      crossu,     crossv,
          stepmethod};
}

void setparameters(const WorldParameters& w) {
  gravx = w.gravx;
  gravy = w.gravy;
  damping = w.damping;
  contactpush = w.contactpush;
  iterations = w.iterations;
  maxdiameter = w.maxdiameter;
  worldleft = w.worldleft;
  worldright = w.worldright;
  worldtop = w.worldtop;
  worldbottom = w.worldbottom;
  activeleft = w.activeleft;
  activeright = w.activeright;
  activetop = w.activetop;
  activebottom = w.activebottom;
  crossx = w.crossx;
  crossy = w.crossy;
  crossu = w.crossu;
  crossv = w.crossv;
  stepmethod = w.stepmethod;
}

// Numbers the points that constraints and segments hold: a live one by its slot, a loose one
// by its place after the live points, given at its first mention. Loose points are rare (only
// a removal makes them), so the map is empty, and allocates nothing, in most worlds.
class Numbering {
 public:
  explicit Numbering(WorldSnapshot& into) : into_(into) {}

  int numberof(const Verlet& p) {
    if (verlets.holds(p)) return p.index;
    const auto [at, added] = loose_.try_emplace(&p, static_cast<int>(into_.points.size()));
    if (added) into_.points.push_back(valuesof(p));
    return at->second;
  }

 private:
  WorldSnapshot& into_;
  std::unordered_map<const Verlet*, int> loose_;
};

// The objects of a restored world's point numbers: the live slots, then the loose points.
class Points {
 public:
  explicit Points(const WorldSnapshot& from) {
    for (std::size_t k = static_cast<std::size_t>(from.slots); k < from.points.size(); ++k) {
      auto p = std::make_shared<Verlet>();
      fill(*p, from.points[k]);
      p->index = -1;
      loose_.push_back(std::move(p));
    }
  }
  const std::shared_ptr<Verlet>& operator[](int number) const {
    return number < verletcount ? verlets[number]
                                : loose_[static_cast<std::size_t>(number - verletcount)];
  }

 private:
  std::vector<std::shared_ptr<Verlet>> loose_;
};

// Refills the table's first `count` objects in place and makes the rest; empties the slots
// past them.
template <class T, int Capacity, class Fill>
void refill(Table<T, Capacity>& table, int count, Fill fillone) {
  const int kept = std::min(table.count(), count);
  for (int slot = 0; slot < kept; ++slot) fillone(*table[slot], slot);
  table.cut(kept);
  for (int slot = kept; slot < count; ++slot) {
    auto made = std::make_shared<T>();
    fillone(*made, slot);
    table.enter(std::move(made));
  }
}

}  // namespace

void savesnapshot(WorldSnapshot& into) {
  into.parameters = currentparameters();
  into.slots = verletcount;
  into.points.clear();
  for (int i = 0; i < verletcount; ++i) into.points.push_back(valuesof(*verlets[i]));
  Numbering numbering(into);
  into.constraints.clear();
  for (int i = 0; i < constraintcount; ++i) {
    const Constraint& c = *constraints[i];
    into.constraints.push_back(
        {numbering.numberof(*c.v1), numbering.numberof(*c.v2), c.Length, c.Elasticity, c.hidden});
  }
  into.segments.clear();
  for (int i = 0; i < polysegcount; ++i) {
    const Polyseg& s = *polysegs[i];
    into.segments.push_back({s.X1, s.Y1, s.X2, s.Y2, s.Friction, numbering.numberof(*s.v1),
                             numbering.numberof(*s.v2), s.flipped});
  }
}

void restoresnapshot(const WorldSnapshot& from) {
  refill(verlets, from.slots, [&](Verlet& p, int slot) {
    fill(p, from.points[static_cast<std::size_t>(slot)]);
    p.index = slot;
  });
  const Points points(from);
  refill(constraints, static_cast<int>(from.constraints.size()), [&](Constraint& c, int slot) {
    const ConstraintValues& v = from.constraints[static_cast<std::size_t>(slot)];
    c.index = slot;
    c.v1 = points[v.v1];
    c.v2 = points[v.v2];
    c.Length = v.Length;
    c.Elasticity = v.Elasticity;
    c.hidden = v.hidden;
  });
  refill(polysegs, static_cast<int>(from.segments.size()), [&](Polyseg& s, int slot) {
    const SegmentValues& v = from.segments[static_cast<std::size_t>(slot)];
    s.index = slot;
    s.X1 = v.X1;
    s.Y1 = v.Y1;
    s.X2 = v.X2;
    s.Y2 = v.Y2;
    s.Friction = v.Friction;
    s.v1 = points[v.v1];
    s.v2 = points[v.v2];
    s.flipped = v.flipped;
  });
  setparameters(from.parameters);
}

}  // namespace pondfall
