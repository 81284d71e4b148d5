// The fast point-contact search: the same contacts as the quadratic reference, found through a
// grid of cells no smaller than the reach. Internal to the library.
#pragma once

namespace pondfall {

// The first phase of a step, through the grid; bit for bit what the reference does.
int movepointsgrid();

}  // namespace pondfall
