// A saved world: its tables, its parameters and the fields of every point a step can move, so
// that a program can run the same steps again from the same moment (a benchmark repeating one
// step, a test comparing two ways of stepping the same world).
// Reference: docs/physics.md.
#pragma once

#include <memory>
#include <vector>

#include "physics/constraint.h"
#include "physics/polyseg.h"
#include "physics/verlet.h"
#include "physics/world.h"

namespace pondfall {

struct WorldState {
  Table<Verlet, verletcapacity> verlets{"verlets"};
  Table<Constraint, constraintcapacity> constraints{"constraints"};
  Table<Polyseg, polysegcapacity> polysegs{"polysegs"};
  float gravx = 0.0f, gravy = 0.0f, damping = 0.0f, contactpush = 0.0f;
  int iterations = 0;
  int maxdiameter = 0;
  int worldleft = 0, worldright = 0, worldtop = 0, worldbottom = 0;
  int activeleft = 0, activeright = 0, activetop = 0, activebottom = 0;
  float crossx = 0.0f, crossy = 0.0f, crossu = 0.0f, crossv = 0.0f;
  // The live points, then any point that a live constraint still moves after its removal.
  std::vector<std::shared_ptr<Verlet>> points;
  std::vector<Verlet> values;  // their fields at the save, in the same order
};

// The current world. The tables are saved as references: the objects are shared, and only the
// points' fields are copied, since a step changes nothing else of an object.
WorldState saveworld();

// Makes the saved world the current one: tables, parameters and every saved point's fields.
void restoreworld(const WorldState& state);

// Puts back only the saved points' fields: all a step changes in an unchanged world. Cheap
// enough to run before every repetition of a step.
void restorepoints(const WorldState& state);

}  // namespace pondfall
