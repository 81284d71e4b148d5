// The physics world: a value that owns three tables of shared objects, the world parameters and
// what a step works in, and the step.
//
// A world holds point masses (Verlet), distance constraints (Constraint) and static wall
// segments (Polyseg). Each lives in a fixed-capacity table whose live entries are the dense
// range of slots 0 .. count - 1, and every live object's `index` is its slot. Objects enter a
// table through their class's Create and leave it through their remove method (swap-removal).
//
// One step runs three phases over the whole world, each to completion before the next:
// movepoints (integration and point contacts), relaxconstraints, collidewalls.
// A step is one unit of time; velocities are displacements per step.
//
// A program makes as many worlds as it likes; each is independent of every other, and different
// worlds may be used on different threads at once (one world, one thread at a time). The names
// of a single world (verlets, gravy, stepworld(n), ...) reach the process's default world
// (physics/defaultworld.h, included below). Reference: docs/physics.md.
#pragma once

#include <cstdint>
#include <memory>

#include "physics/stepthreads.h"
#include "physics/table.h"
#include "physics/vectorpath.h"

namespace pondfall {

struct Verlet;
struct Constraint;
struct Polyseg;

inline constexpr int verletcapacity = 40000;
inline constexpr int constraintcapacity = 40000;
inline constexpr int polysegcapacity = 4000;

// How a step finds point contacts and relaxes constraints. Both give bit-identical worlds: the
// reference is the plain all-pairs search and constraint-by-constraint relaxation, kept to
// compare against; the fast method (the default) finds the same contacts through a grid and
// runs constraints that share no point side by side.
enum class StepMethod { fast, reference };

// The world parameters, each read by every phase at the moment of use, and the other values a
// step reads or leaves beyond the objects: all of a world that is not a table.
struct WorldParameters {
  float gravx = 0.0f;        // added to every integrated point's x velocity each step
  float gravy = 0.07f;       // likewise for y; y grows downward
  float damping = 1.0f;      // factor on a point's displacement when its velocity is formed
  float contactpush = 1.0f;  // factor on the integrated point's share of a point-contact correction
  int iterations = 10;       // relaxation passes per step
  int maxdiameter = 0;       // broad-phase reach of contact tests; raised by Verlet::Create, never lowered
  // The world box: clamptoworld keeps every active point's circle inside it.
  int worldleft = 0, worldright = 0, worldtop = 0, worldbottom = 0;
  // The active region: only active points strictly inside it are integrated and meet walls.
  int activeleft = 0, activeright = 0, activetop = 0, activebottom = 0;
  // Where the lines of the latest segmentscross that was not parallel meet (wallcontacts.h).
  float crossx = 0.0f, crossy = 0.0f, crossu = 0.0f, crossv = 0.0f;
  StepMethod stepmethod = StepMethod::fast;
};

struct World;
struct StepScratch;

// What a world and the objects made in it share: how an object reaches its world and tells it
// apart from another. The world sets it to null as it goes, so that an object kept longer knows.
struct WorldHome {
  World* world = nullptr;
};

struct World : WorldParameters {
  World();
  ~World();
  // Movable: the objects follow it. A moved-from world may only be assigned to or destroyed.
  // Not copyable, since a plain copy would share its objects: a copy is made through a snapshot.
  World(World&& other) noexcept;
  World& operator=(World&& other) noexcept;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The tables; slots past the live count are not live. Changed only by the world's functions.
  Table<Verlet, verletcapacity> verlets{"verlets"};
  Table<Constraint, constraintcapacity> constraints{"constraints"};
  Table<Polyseg, polysegcapacity> polysegs{"polysegs"};
  // Entries and removals so far, restores and resets among them: whoever keeps a world's
  // objects (the game's rewind) tells from it whether someone else changed the tables.
  std::uint64_t changes = 0;

  // How a step may run, which never changes a bit of what it does: the vector path of its hot
  // loops (the widest the processor has unless set narrower) and its threads (1 unless set).
  // Neither is part of a snapshot; resetworld keeps both.
  VectorPath vectorpath = defaultvectorpath();
  StepThreads stepthreads;

  // The library's own: what the fast step works in, sized by the tables, never in a step.
  std::unique_ptr<StepScratch> scratch;
  std::shared_ptr<WorldHome> home;
};

// Empties the three tables: every slot empty, every count 0.
void allocatetables(World& world);

// Empties the tables and sets every world parameter back to its initial value, so that a
// program (or a test) can build a new world from scratch. The step method stays: it is how a
// program chooses to step, not part of what it builds.
void resetworld(World& world);

// Moves p back inside the world box, right (bottom) edge first, each axis at most once.
// A corrected axis loses its previous motion: the old coordinate becomes the previous one.
// A coordinate that is not a number is set against the left (top) edge.
int clamptoworld(World& world, Verlet& p);

// True when p lies strictly inside the active region.
bool inactiveregion(const World& world, const Verlet& p);

// Advances the world by n steps; n <= 0 does nothing.
int stepworld(World& world, int n);

// Puts an object back at the end of its table, as its Create enters a new one: one that a
// remove took out (the game's rewind brings ducks back so). Refused with std::invalid_argument
// for an object of another world or one already live, with std::length_error for a full table.
void enter(World& world, std::shared_ptr<Verlet> p);
void enter(World& world, std::shared_ptr<Constraint> c);
void enter(World& world, std::shared_ptr<Polyseg> s);

}  // namespace pondfall

#include "physics/defaultworld.h"
