// The reference relaxation: constraint by constraint, in table order, as plainly as the rule
// reads. The fast relaxation falls back on it and is compared against it. Internal to the library.
#pragma once

namespace pondfall {

struct World;

// The second phase of a step, one constraint at a time.
int relaxconstraintsreference(World& world);

}  // namespace pondfall
