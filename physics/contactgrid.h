// The fast point-contact search: the same contacts as the quadratic reference, found through a
// grid of cells no smaller than the reach. Internal to the library.
#pragma once

#include <memory>

namespace pondfall {

struct World;

// What the search works in, one for each world: sized by its points as they enter, so that a
// step allocates nothing.
struct ContactGrid;
struct ContactGridDelete {
  void operator()(ContactGrid* g) const;
};
using ContactGridRoom = std::unique_ptr<ContactGrid, ContactGridDelete>;
ContactGridRoom makecontactgrid();
// Room for `points` points; never less than before.
void fitcontactgrid(ContactGrid& g, int points);

// The first phase of a step, through the grid; bit for bit what the reference does.
int movepointsgrid(World& world, ContactGrid& g);

}  // namespace pondfall
