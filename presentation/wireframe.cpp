#include "presentation/wireframe.h"

#include <cstdint>

#include "physics/constraint.h"
#include "physics/polyseg.h"
#include "physics/truncate.h"
#include "physics/verlet.h"
#include "physics/world.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "presentation/camera.h"

namespace pondfall {

namespace {

void drawpoint(const Verlet& p) {
  setalpha(p.alph);
  setblend(p.blendmode);
  setrotation(p.angle);
  setscale(p.sclx * zoomx, p.scly * zoomy);
  setcolor(p.r, p.g, p.b);
  if (p.image) {
    drawimage(p.image, screenx(p.X), screeny(p.Y), 0);
    return;
  }
  // The oval keeps the point's angle but not its scale; its radii are truncated before doubling.
  setscale(1.0f, 1.0f);
  centeroval(screenpixelx(p.X), screenpixely(p.Y), truncatetoint(p.Siz * zoomx),
             truncatetoint(p.Siz * zoomy));
}

}  // namespace

int drawpoints() {
  const int count = verletcount;
  for (int i = 0; i < count; ++i) {
    const Verlet& p = *verlets[i];
    if (p.hidden == 0) continue;
    drawpoint(p);
  }
  setdefaultdrawstate();
  return 0;
}

int drawconstraints() {
  setdefaultdrawstate();  // lines are drawn in the default state
  const int count = constraintcount;
  for (int i = 0; i < count; ++i) {
    const Constraint& c = *constraints[i];
    if (c.hidden != 0) continue;
    camline(offsetpixelx(c.v1->X), offsetpixely(c.v1->Y), offsetpixelx(c.v2->X),
            offsetpixely(c.v2->Y));
  }
  return 0;
}

int drawwalls() {
  setdefaultdrawstate();  // lines are drawn in the default state
  const int count = polysegcount;
  for (int i = 0; i < count; ++i) {
    const Polyseg& s = *polysegs[i];
    camline(offsetpixelx(s.X1), offsetpixely(s.Y1), offsetpixelx(s.X2), offsetpixely(s.Y2));
  }
  return 0;
}

int camline(int x1, int y1, int x2, int y2) {
  drawline(zoomaboutx(static_cast<float>(x1)), zoomabouty(static_cast<float>(y1)),
           zoomaboutx(static_cast<float>(x2)), zoomabouty(static_cast<float>(y2)), 1);
  return 0;
}

int centeroval(int x, int y, int rx, int ry) {
  // Worked in 64 bits: a point far off screen under a large zoom saturates its centre at the
  // int range, and the box must not overflow there.
  const std::int64_t left = std::int64_t{x} - rx;
  const std::int64_t top = std::int64_t{y} - ry;
  drawoval(static_cast<float>(left), static_cast<float>(top), static_cast<float>(2 * std::int64_t{rx}),
           static_cast<float>(2 * std::int64_t{ry}));
  return 0;
}

}  // namespace pondfall
