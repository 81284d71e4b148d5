// Duck assembly: one duck is ten point masses (eight body points and two light, hidden ghosts),
// a distance constraint between every pair of them, and one sprite riding on the constraint
// between the ghosts. A duck has no record of its own; its parts share one collision group.
#pragma once

#include <memory>

namespace pondfall {

struct Image;
using ImageHandle = std::shared_ptr<Image>;

// Collision group of the next duck; raised by 1 per duck made, from 5.
extern int duckcount;
// The picture every duck's sprite shows; empty when it could not be loaded.
extern ImageHandle duckimage;

// Builds a duck whose corner is (x, y): its sprite starts centred at (x + 32, y + 32), level.
int makeduck(int x, int y);

}  // namespace pondfall
