// The second phase of a step: the relaxation that stepmethod asks for. Declared in constraint.h;
// kept apart from the constraint itself, which both relaxations read.
#include "physics/constraint.h"
#include "physics/constraintbatches.h"
#include "physics/constraintreference.h"
#include "physics/world.h"

namespace pondfall {

int relaxconstraints() {
  return stepmethod == StepMethod::reference ? relaxconstraintsreference()
                                             : relaxconstraintsbatched();
}

}  // namespace pondfall
