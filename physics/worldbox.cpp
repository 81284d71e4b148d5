// How a point meets the world box and the active region. Declared in world.h with the rest of
// the world's interface; kept apart from the state, which needs no point's fields.
#include "physics/verlet.h"
#include "physics/world.h"

namespace pondfall {

int clamptoworld(Verlet& p) {
  if (p.X + p.Siz > static_cast<float>(worldright)) {
    p.OX = p.X;
    p.X = static_cast<float>(worldright) - p.Siz;
  } else if (!(p.X - p.Siz >= static_cast<float>(worldleft))) {  // also catches NaN
    p.OX = p.X;
    p.X = static_cast<float>(worldleft) + p.Siz;
  }
  if (p.Y + p.Siz > static_cast<float>(worldbottom)) {
    p.OY = p.Y;
    p.Y = static_cast<float>(worldbottom) - p.Siz;
  } else if (!(p.Y - p.Siz >= static_cast<float>(worldtop))) {
    p.OY = p.Y;
    p.Y = static_cast<float>(worldtop) + p.Siz;
  }
  return 0;
}

bool inactiveregion(const Verlet& p) {
  return p.X < static_cast<float>(activeright) && p.X > static_cast<float>(activeleft) &&
         p.Y > static_cast<float>(activetop) && p.Y < static_cast<float>(activebottom);
}

}  // namespace pondfall
