// Duck assembly: one duck is ten point masses (eight body points and two light, hidden ghosts),
// a distance constraint between every pair of them, and one sprite riding on the constraint
// between the ghosts. A duck has no record of its own; its parts share one collision group.
#pragma once

#include <memory>

namespace pondfall {

struct Image;
using ImageHandle = std::shared_ptr<Image>;

// Collision group of the next duck; raised by 1 per duck made, from firstduckgroup.
inline constexpr int firstduckgroup = 5;
extern int duckcount;

// The number (0 the first) of the duck made with collision group `group`, or -1 when no duck
// made has it. Tested before it is subtracted: a group read from a file may be any int.
inline int ducknumber(int group) {
  return group >= firstduckgroup && group < duckcount ? group - firstduckgroup : -1;
}
// The picture every duck's sprite shows; empty when it could not be loaded.
extern ImageHandle duckimage;

// What one duck takes of the tables: ten points and a constraint between every pair of them.
inline constexpr int duckpointcount = 10;
inline constexpr int duckconstraintcount = duckpointcount * (duckpointcount - 1) / 2;

// Whether the tables have room for all of another duck.
bool roomforduck();

// Builds a duck whose corner is (x, y): its sprite starts centred at (x + 32, y + 32), level.
// Throws std::length_error, having made nothing, when the tables have no room for all of it.
int makeduck(int x, int y);

}  // namespace pondfall
