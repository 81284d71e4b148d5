// What the step works in beyond the tables, one for each world: dense copies of what the
// phases read, the fast search's grid, the constraint graph and the relaxation's batches. Sized
// by the world's tables wherever objects enter them (worldedit.h), never in a step, so that a step
// allocates nothing and worlds on different threads share nothing. Internal to the library.
#pragma once

#include <vector>

#include "physics/constraintbatches.h"
#include "physics/constraintgraph.h"
#include "physics/contactgrid.h"
#include "physics/pointpair.h"

namespace pondfall {

// What the reference's quadratic inner loop reads of every point, side by side in one dense
// array instead of a pointer per pair: its position, and whether the search may still visit it
// (not integrated yet in this phase, and not a ghost).
struct Candidate {
  Position at;
  bool open;
};

struct StepScratch {
  std::vector<Candidate> candidates;
  // Below the point being integrated, the open points are only those that are never integrated
  // in this phase (fixed, or outside the active region); the reference lists them as they are
  // passed, so that its search skips the closed ones.
  std::vector<int> stayers;
  ContactGridRoom grid = makecontactgrid();
  ConstraintGraph graph;  // kept by the tables' changes (worldedit.h)
  ConstraintBatchesRoom batches = makeconstraintbatches();
  int points = 0;  // what the scratch has room for
  int links = 0;
};

}  // namespace pondfall
