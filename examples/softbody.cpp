// A soft body: a wheel of eight rim points around a hub, held by spokes, rim links
// and cross braces, dropped on a slope. It lands, squashes a little and rolls down. Prints
// where the hub is, how far the wheel has turned, and how much it bends on the way.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "physics/physics.h"

using namespace pondfall;

int main() {
  allocatetables();
  worldright = activeright = 800;
  worldbottom = activebottom = 600;

  Polyseg::Create(0, 250, 800, 450, 0.2f);  // a slope falling to the right, with friction

  // One collision group: the wheel's own points never push each other, only the slope does.
  const int wheel = 1;
  const float cx = 120.0f, cy = 120.0f, rim = 30.0f;
  auto hub = Verlet::Create(cx, cy, 6, 1.0f, wheel, 1, 0, 0, 0.05f);
  // The rim's eight points, 45 degrees apart, written out (d = 30 / sqrt(2)): library sines may
  // differ in the last bit from one system to another, and the world must not.
  const float d = 21.2132034f;
  const float around[8][2] = {{rim, 0}, {d, d}, {0, rim}, {-d, d},
                              {-rim, 0}, {-d, -d}, {0, -rim}, {d, -d}};
  std::vector<std::shared_ptr<Verlet>> rims;
  for (const auto& at : around) {
    rims.push_back(Verlet::Create(cx + at[0], cy + at[1], 6, 1.0f, wheel, 1, 0, 0, 0.05f));
  }
  std::vector<std::shared_ptr<Constraint>> spokes;
  for (int i = 0; i < 8; ++i) {
    spokes.push_back(Constraint::Create(hub, rims[i], 1.0f, -1.0f));   // rest: current distance
    Constraint::Create(rims[i], rims[(i + 1) % 8], 1.0f, -1.0f);      // the rim
    Constraint::Create(rims[i], rims[(i + 2) % 8], 1.0f, -1.0f);      // braces keep it round
  }

  // The turn is followed through the angle of the first spoke, unwrapped step by step.
  const float fullturn = 6.2831853f;
  float turned = 0.0f;
  float lastangle = std::atan2(rims[0]->Y - hub->Y, rims[0]->X - hub->X);
  float shortest = rim, longest = rim;
  std::printf("step   hub x   hub y   turns\n");
  std::printf("%4d %7.1f %7.1f %7.2f\n", 0, hub->X, hub->Y, 0.0);
  for (int step = 1; step <= 600; ++step) {
    stepworld(1);
    const float angle = std::atan2(rims[0]->Y - hub->Y, rims[0]->X - hub->X);
    float change = angle - lastangle;
    if (change > fullturn / 2) change -= fullturn;
    if (change < -fullturn / 2) change += fullturn;
    turned += change;
    lastangle = angle;
    for (const auto& s : spokes) {
      const float length = std::hypot(s->v1->X - s->v2->X, s->v1->Y - s->v2->Y);
      shortest = std::min(shortest, length);
      longest = std::max(longest, length);
    }
    if (step % 60 == 0) {
      std::printf("%4d %7.1f %7.1f %7.2f\n", step, hub->X, hub->Y, turned / fullturn);
    }
  }
  std::printf("its spokes of %.0f pixels were squeezed to %.1f and stretched to %.1f\n", rim,
              shortest, longest);
  const bool rolled = turned / fullturn > 1.0f && hub->X > cx + 200.0f;
  std::printf("%s\n", rolled ? "the wheel rolled down the slope" : "the wheel did not roll");
  return 0;
}
