/*
 * Sets the global world bounds and three wall segments, then after steps corrects escaped points
 * against the returned Pond's size.
 */
#include "game/pond.h"

#include "physics/polyseg.h"
#include "physics/verlet.h"
#include "physics/world.h"

namespace pondfall {

Pond buildpond(int width, int height) {
  worldright = width + 50;
  worldleft = -100;
  worldtop = 0;
  worldbottom = height + 50;
  activeright = worldright;
  activeleft = worldleft;
  activetop = worldtop;
  activebottom = worldbottom;
  const float right = static_cast<float>(width);
  const float bottom = static_cast<float>(height);
  Polyseg::Create(0.0f, 0.0f, 0.0f, bottom, 0.3f);     // left wall, downward
  Polyseg::Create(0.0f, bottom, right, bottom, 0.0f);  // floor
  Polyseg::Create(right, bottom, right, 0.0f, 0.0f);   // right wall, upward
  gravy = 0.05f;
  return Pond{width, height, false};
}

int holdpond(const Pond& pond) {
  if (!pond.holds) return 0;
  const float right = static_cast<float>(pond.width);
  const float bottom = static_cast<float>(pond.height);
  for (int i = 0; i < verletcount; ++i) {
    Verlet& p = *verlets[i];
    if (p.active != 1 || p.ghost != 0) continue;
    if (p.X < 0.0f) {
      p.X = p.Siz;
      // A point's velocity is X minus OX, so moving X alone from -3 to 4 would add 7 to it; equal
      // values leave none.
      p.OX = p.X;
    } else if (p.X > right) {
      p.X = right - p.Siz;
      p.OX = p.X;
    }
    // Tested apart from the side walls, so a point past a bottom corner is set back on both axes.
    if (p.Y > bottom) {
      p.Y = bottom - p.Siz;
      p.OY = p.Y;
    }
  }
  return 0;
}

}  // namespace pondfall
