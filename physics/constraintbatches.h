// The fast relaxation: the reference's corrections, regrouped so that constraints sharing no
// point run side by side. Internal to the library.
#pragma once

#include <memory>

namespace pondfall {

struct World;

// What the relaxation works in, one for each world: sized by its points and constraints as
// they enter, so that a step allocates nothing.
struct ConstraintBatches;
struct ConstraintBatchesDelete {
  void operator()(ConstraintBatches* b) const;
};
using ConstraintBatchesRoom = std::unique_ptr<ConstraintBatches, ConstraintBatchesDelete>;
ConstraintBatchesRoom makeconstraintbatches();
// Room for `points` points and `links` constraints; never less than before.
void fitconstraintbatches(ConstraintBatches& b, int points, int links);

// The second phase of a step, batched; bit for bit what the reference does.
int relaxconstraintsbatched(World& world, ConstraintBatches& b);

}  // namespace pondfall
