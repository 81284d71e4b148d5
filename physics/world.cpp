// A world's life: made, moved, emptied and reset; and the one place its tables change, so that
// every change is counted and the step's scratch grows with the tables. The step lives in
// step.cpp and the box rules in worldbox.cpp, so that nothing here needs the phases.
#include "physics/world.h"

#include <algorithm>

#include "physics/constraint.h"
#include "physics/polyseg.h"
#include "physics/stepscratch.h"
#include "physics/verlet.h"
#include "physics/worldedit.h"

namespace pondfall {

World defaultworld;

World::World() : scratch(std::make_unique<StepScratch>()), home(std::make_shared<WorldHome>()) {
  home->world = this;
}

World::~World() {
  if (home) home->world = nullptr;
}

World::World(World&& other) noexcept
    : WorldParameters(other),
      verlets(std::move(other.verlets)),
      constraints(std::move(other.constraints)),
      polysegs(std::move(other.polysegs)),
      changes(other.changes),
      vectorpath(other.vectorpath),
      stepthreads(std::move(other.stepthreads)),
      scratch(std::move(other.scratch)),
      home(std::move(other.home)) {
  if (home) home->world = this;
}

World& World::operator=(World&& other) noexcept {
  if (this == &other) return *this;
  if (home) home->world = nullptr;
  static_cast<WorldParameters&>(*this) = other;
  verlets = std::move(other.verlets);
  constraints = std::move(other.constraints);
  polysegs = std::move(other.polysegs);
  changes = other.changes + 1;  // another world's objects: what anyone kept of this one is gone
  vectorpath = other.vectorpath;
  stepthreads = std::move(other.stepthreads);
  scratch = std::move(other.scratch);
  home = std::move(other.home);
  if (home) home->world = this;
  return *this;
}

void allocatetables(World& world) {
  TableEdit::clear(world.verlets);
  TableEdit::clear(world.constraints);
  TableEdit::clear(world.polysegs);
  ++world.changes;
  renewscratch(world);
}

void resetworld(World& world) {
  allocatetables(world);
  const StepMethod method = world.stepmethod;
  static_cast<WorldParameters&>(world) = WorldParameters{};
  world.stepmethod = method;
}

namespace {

// Grows to at least `need`, doubling, so that objects entered one by one cost a constant time
// each; never past the capacity.
int grown(int room, int need, int capacity) {
  return need <= room ? room : std::min(capacity, std::max(need, 2 * room));
}

// What the constraint graph learns of each table's changes: segments are not in it.
ConstraintGraph& graphof(World& world) { return world.scratch->graph; }
void entered(World& world, const Verlet&) { graphof(world).pointentered(world); }
void entered(World& world, const Constraint&) { graphof(world).constraintentered(world); }
void entered(World&, const Polyseg&) {}
void left(World& world, const Verlet&, int slot, bool waslast) { graphof(world).pointleft(world, slot, waslast); }
void left(World& world, const Constraint&, int, bool waslast) { graphof(world).constraintleft(world, waslast); }
void left(World&, const Polyseg&, int, bool) {}

template <class T, int C>
void enterin(World& world, Table<T, C>& table, std::shared_ptr<T> obj, const char* operation) {
  checkhome(world, *obj, operation);
  if (table.holds(*obj)) throw std::invalid_argument(std::string(operation) + ": the object is live in the world already");
  obj->home = world.home;
  const T& entering = *obj;
  TableEdit::enter(table, std::move(obj));
  ++world.changes;
  fitscratch(world);
  entered(world, entering);
}

template <class T, int C>
void leave(World& world, Table<T, C>& table, const T& obj) {
  const int slot = obj.index;
  const bool waslast = slot == table.count() - 1;
  if (!TableEdit::remove(table, obj)) return;
  ++world.changes;
  left(world, obj, slot, waslast);
}

}  // namespace

void fitscratch(World& world) {
  StepScratch& s = *world.scratch;
  const int points = grown(s.points, world.verlets.count(), verletcapacity);
  const int links = grown(s.links, world.constraints.count(), constraintcapacity);
  if (points != s.points) {
    s.candidates.resize(static_cast<std::size_t>(points));
    s.stayers.resize(static_cast<std::size_t>(points));
    fitcontactgrid(*s.grid, points);
  }
  if (points != s.points || links != s.links) {
    s.graph.fit(points, links);
    fitconstraintbatches(*s.batches, points, links);
  }
  s.points = points;
  s.links = links;
}

void admit(World& world, std::shared_ptr<Verlet> p) { enterin(world, world.verlets, std::move(p), "Verlet::Create"); }
void admit(World& world, std::shared_ptr<Constraint> c) {
  enterin(world, world.constraints, std::move(c), "Constraint::Create");
}
void admit(World& world, std::shared_ptr<Polyseg> s) { enterin(world, world.polysegs, std::move(s), "Polyseg::Create"); }

void enter(World& world, std::shared_ptr<Verlet> p) { enterin(world, world.verlets, std::move(p), "enter"); }
void enter(World& world, std::shared_ptr<Constraint> c) { enterin(world, world.constraints, std::move(c), "enter"); }
void enter(World& world, std::shared_ptr<Polyseg> s) { enterin(world, world.polysegs, std::move(s), "enter"); }

void renewscratch(World& world) {
  fitscratch(world);
  world.scratch->graph.rebuild(world);
}

void dismiss(World& world, const Verlet& p) { leave(world, world.verlets, p); }
void dismiss(World& world, const Constraint& c) { leave(world, world.constraints, c); }
void dismiss(World& world, const Polyseg& s) { leave(world, world.polysegs, s); }

}  // namespace pondfall
