// The fast relaxation: the reference's corrections, regrouped so that constraints sharing no
// point run side by side. Internal to the library.
#pragma once

namespace pondfall {

// The second phase of a step, batched; bit for bit what the reference does.
int relaxconstraintsbatched();

}  // namespace pondfall
