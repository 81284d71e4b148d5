// The second phase of a step: the relaxation that the world's stepmethod asks for. Declared in
// constraint.h; kept apart from the constraint itself, which both relaxations read.
#include "physics/constraint.h"
#include "physics/constraintbatches.h"
#include "physics/constraintreference.h"
#include "physics/stepscratch.h"
#include "physics/world.h"

namespace pondfall {

int relaxconstraints(World& world) {
  return world.stepmethod == StepMethod::reference
             ? relaxconstraintsreference(world)
             : relaxconstraintsbatched(world, *world.scratch->batches);
}

int relaxconstraints() { return relaxconstraints(defaultworld); }

}  // namespace pondfall
