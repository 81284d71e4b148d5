#include "physics/snapshot.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "physics/constraint.h"
#include "physics/polyseg.h"
#include "physics/verlet.h"
#include "physics/worldedit.h"

namespace pondfall {

namespace {

const PointValues& valuesof(const Verlet& p) { return p; }

// Everything but the slot, the image and the world.
void fill(Verlet& p, const PointValues& v) { static_cast<PointValues&>(p) = v; }

// Numbers the points that constraints and segments hold: a live one by its slot, a loose one
// by its place after the live points, given at its first mention. Loose points are rare (only
// a removal makes them), so the map is empty, and allocates nothing, in most worlds.
class Numbering {
 public:
  Numbering(const World& world, WorldSnapshot& into) : world_(world), into_(into) {}

  int numberof(const Verlet& p) {
    if (world_.verlets.holds(p)) return p.index;
    const auto [at, added] = loose_.try_emplace(&p, static_cast<int>(into_.points.size()));
    if (added) into_.points.push_back(valuesof(p));
    return at->second;
  }

 private:
  const World& world_;
  WorldSnapshot& into_;
  std::unordered_map<const Verlet*, int> loose_;
};

// The objects of a restored world's point numbers: the live slots, then the loose points.
class Points {
 public:
  Points(const World& world, const WorldSnapshot& from) : world_(world) {
    for (std::size_t k = static_cast<std::size_t>(from.slots); k < from.points.size(); ++k) {
      auto p = std::make_shared<Verlet>();
      fill(*p, from.points[k]);
      p->index = -1;
      p->home = world.home;
      loose_.push_back(std::move(p));
    }
  }
  const std::shared_ptr<Verlet>& operator[](int number) const {
    const int live = world_.verlets.count();
    return number < live ? world_.verlets[number] : loose_[static_cast<std::size_t>(number - live)];
  }

 private:
  const World& world_;
  std::vector<std::shared_ptr<Verlet>> loose_;
};

// A reference set only when it changes: a refilled object mostly holds its points already, and
// the copy of a shared reference costs two atomic counts.
void hold(std::shared_ptr<Verlet>& held, const std::shared_ptr<Verlet>& p) {
  if (held != p) held = p;
}

// Refills the table's first `count` objects in place and makes the rest; empties the slots
// past them.
template <class T, int Capacity, class Fill>
void refill(World& world, Table<T, Capacity>& table, int count, Fill fillone) {
  const int kept = std::min(table.count(), count);
  for (int slot = 0; slot < kept; ++slot) fillone(*table[slot], slot);
  TableEdit::cut(table, kept);
  for (int slot = kept; slot < count; ++slot) {
    auto made = std::make_shared<T>();
    made->home = world.home;
    fillone(*made, slot);
    TableEdit::enter(table, std::move(made));
  }
}

}  // namespace

void savesnapshot(const World& world, WorldSnapshot& into) {
  into.parameters = world;
  into.slots = world.verlets.count();
  into.points.clear();
  for (int i = 0; i < world.verlets.count(); ++i) into.points.push_back(valuesof(*world.verlets[i]));
  Numbering numbering(world, into);
  into.constraints.clear();
  for (int i = 0; i < world.constraints.count(); ++i) {
    const Constraint& c = *world.constraints[i];
    into.constraints.push_back(
        {numbering.numberof(*c.v1), numbering.numberof(*c.v2), c.Length, c.Elasticity, c.hidden});
  }
  into.segments.clear();
  for (int i = 0; i < world.polysegs.count(); ++i) {
    const Polyseg& s = *world.polysegs[i];
    into.segments.push_back({s.X1, s.Y1, s.X2, s.Y2, s.Friction, numbering.numberof(*s.v1),
                             numbering.numberof(*s.v2), s.flipped});
  }
}

void savesnapshot(WorldSnapshot& into) { savesnapshot(defaultworld, into); }

void restoresnapshot(World& world, const WorldSnapshot& from) {
  refill(world, world.verlets, from.slots, [&](Verlet& p, int slot) {
    fill(p, from.points[static_cast<std::size_t>(slot)]);
    p.index = slot;
  });
  const Points points(world, from);
  refill(world, world.constraints, static_cast<int>(from.constraints.size()), [&](Constraint& c, int slot) {
    const ConstraintValues& v = from.constraints[static_cast<std::size_t>(slot)];
    c.index = slot;
    hold(c.v1, points[v.v1]);
    hold(c.v2, points[v.v2]);
    c.Length = v.Length;
    c.Elasticity = v.Elasticity;
    c.hidden = v.hidden;
  });
  refill(world, world.polysegs, static_cast<int>(from.segments.size()), [&](Polyseg& s, int slot) {
    const SegmentValues& v = from.segments[static_cast<std::size_t>(slot)];
    s.index = slot;
    s.X1 = v.X1;
    s.Y1 = v.Y1;
    s.X2 = v.X2;
    s.Y2 = v.Y2;
    s.Friction = v.Friction;
    hold(s.v1, points[v.v1]);
    hold(s.v2, points[v.v2]);
    s.flipped = v.flipped;
  });
  static_cast<WorldParameters&>(world) = from.parameters;
  ++world.changes;
  renewscratch(world);
}

void restoresnapshot(const WorldSnapshot& from) { restoresnapshot(defaultworld, from); }

}  // namespace pondfall
