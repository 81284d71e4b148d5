// The physics world: three global tables of shared objects, the world parameters and the step.
//
// A world holds point masses (Verlet), distance constraints (Constraint) and static wall
// segments (Polyseg). Each lives in a fixed-capacity table whose live entries are the dense
// range of slots 0 .. count - 1, and every live object's `index` is its slot. Objects enter a
// table through their class's Create and leave it through their remove method (swap-removal).
//
// One step runs three phases over the whole world, each to completion before the next:
// movepoints (integration and point contacts), relaxconstraints, collidewalls.
// A step is one unit of time; velocities are displacements per step. Single-threaded.
// Reference: docs/physics.md.
#pragma once

#include "physics/table.h"

namespace pondfall {

struct Verlet;
struct Constraint;
struct Polyseg;

inline constexpr int verletcapacity = 40000;
inline constexpr int constraintcapacity = 40000;
inline constexpr int polysegcapacity = 4000;

// The tables; slots past the live count are not live. Only Create and remove change them.
extern Table<Verlet, verletcapacity> verlets;
extern Table<Constraint, constraintcapacity> constraints;
extern Table<Polyseg, polysegcapacity> polysegs;
// The live counts, read-only: they change with the tables.
extern const int& verletcount;
extern const int& constraintcount;
extern const int& polysegcount;

// World parameters, read by every phase at the moment of use.
extern float gravx;        // added to every integrated point's x velocity each step
extern float gravy;        // likewise for y; y grows downward
extern float damping;      // factor on a point's displacement when its velocity is formed
extern float contactpush;  // factor on the integrated point's share of a point-contact correction
extern int iterations;     // relaxation passes per step
extern int maxdiameter;    // broad-phase reach of contact tests; raised by Verlet::Create, never lowered

// How a step finds point contacts and relaxes constraints. Both give bit-identical worlds: the
// reference is the plain all-pairs search and constraint-by-constraint relaxation, kept to
// compare against; the fast method (the default) finds the same contacts through a grid and
// runs constraints that share no point side by side.
enum class StepMethod { fast, reference };
extern StepMethod stepmethod;

// The world box: clamptoworld keeps every active point's circle inside it.
extern int worldleft, worldright, worldtop, worldbottom;
// The active region: only active points strictly inside it are integrated and meet walls.
extern int activeleft, activeright, activetop, activebottom;

// Empties the three tables: every slot empty, every count 0.
void allocatetables();

// Empties the tables and sets every world parameter back to its initial value,
// so that a program (or a test) can build a new world from scratch.
void resetworld();

// Moves p back inside the world box, right (bottom) edge first, each axis at most once.
// A corrected axis loses its previous motion: the old coordinate becomes the previous one.
// A coordinate that is not a number is set against the left (top) edge.
int clamptoworld(Verlet& p);

// True when p lies strictly inside the active region.
bool inactiveregion(const Verlet& p);

// Advances the world by n steps; n <= 0 does nothing.
int stepworld(int n);

}  // namespace pondfall
