// The state of the game's world as text: what pondfall-replay prints for a scenario's `dump`
// and the game prints at the end of a recorded session, so that the two can be compared byte
// for byte.
#pragma once

#include <cstdio>

namespace pondfall {

// "frame F verlets N constraints C polysegs P sprites S duckcount D nomoreducks K maxdiameter
// M", then "v I X Y OX OY VX VY fricap Collided" for every live point, floats as %.9g, which
// tells every float apart.
void printstate(std::FILE* out, int frame);

}  // namespace pondfall
