/*
 * Writes one frame of the simulation as text, a line of totals and then a line per point in array
 * order, reading the shared world state and changing none of it.
 */
#include "session/dump.h"

#include "game/drops.h"
#include "game/duck.h"
#include "physics/physics.h"
#include "presentation/sprites.h"

namespace pondfall {

void printstate(std::FILE* out, int frame) {
  std::fprintf(out,
               "frame %d verlets %d constraints %d polysegs %d sprites %zu duckcount %d "
               "nomoreducks %d maxdiameter %d\n",
               frame, verletcount, constraintcount, polysegcount, physicsimages.size(), duckcount,
               nomoreducks, maxdiameter);
  for (int i = 0; i < verletcount; ++i) {
    const Verlet& p = *verlets[i];
    // Nine significant digits identify a float exactly, so finite values that differ print
    // differently.
    std::fprintf(out, "v %d %.9g %.9g %.9g %.9g %.9g %.9g %.9g %d\n", i, double(p.X),
                 double(p.Y), double(p.OX), double(p.OY), double(p.VX), double(p.VY),
                 double(p.fricap), p.Collided);
  }
}

}  // namespace pondfall
