#include "game/duck.h"

#include <array>
#include <stdexcept>

#include "physics/constraint.h"
#include "physics/verlet.h"
#include "physics/world.h"
#include "presentation/sprites.h"

namespace pondfall {

int duckcount = firstduckgroup;
ImageHandle duckimage;

namespace {

struct DuckPoint {
  int dx, dy;    // offset from the duck's corner
  float radius;
  float mass;
};

// Body points P1 to P8, then the ghosts P9 (right) and P10 (left), 56 apart at the sprite's
// centre height so that the sprite's constraint starts level with its midpoint at (32, 32).
constexpr std::array<DuckPoint, duckpointcount> duckpoints{{
    {40, 20, 11.0f, 0.7f},   // P1 head
    {53, 21, 4.5f, 0.1f},    // P2 beak
    {56, 21, 4.0f, 0.1f},    // P3 beak tip
    {41, 31, 6.0f, 0.4f},    // P4 neck
    {40, 43, 13.0f, 0.7f},   // P5 front of the body
    {31, 42, 13.0f, 1.3f},   // P6 middle, the heaviest
    {19, 41, 9.0f, 0.7f},    // P7 back
    {10, 36, 4.0f, 0.1f},    // P8 tail
    {60, 32, 10.0f, 0.001f}, // P9 ghost
    {4, 32, 10.0f, 0.001f},  // P10 ghost
}};
constexpr int bodypoints = 8;
constexpr int ghostright = 8;  // P9
constexpr int ghostleft = 9;   // P10

std::shared_ptr<Verlet> makepoint(const DuckPoint& d, int x, int y) {
  return Verlet::Create(static_cast<float>(x + d.dx), static_cast<float>(y + d.dy), d.radius,
                        d.mass, duckcount, 1, 0.0f, 0.0f, 0.1f);
}

// Rest length: the points' distance now.
std::shared_ptr<Constraint> link(const std::shared_ptr<Verlet>& a, const std::shared_ptr<Verlet>& b) {
  return Constraint::Create(a, b, 1.0f, -1.0f);
}

}  // namespace

bool roomforduck() {
  return verletcount <= verlets.capacity() - duckpointcount &&
         constraintcount <= constraints.capacity() - duckconstraintcount;
}

int makeduck(int x, int y) {
  // A duck is made whole or not at all: a table that fills part-way would leave points without
  // their constraints.
  if (!roomforduck()) throw std::length_error("no room for another duck: verlets or constraints is full");
  std::array<std::shared_ptr<Verlet>, duckpointcount> p;
  for (int i = 0; i < duckpointcount; ++i) {
    p[i] = makepoint(duckpoints[i], x, y);
    if (i >= bodypoints) {
      p[i]->hide();
      p[i]->setghost();
    }
  }
  // The constraints are made in the order the relaxation corrects them: the sprite's first,
  // then each ghost to every body point, then every pair of body points.
  auto spine = link(p[ghostright], p[ghostleft]);
  PhysicsImage::Create(spine, duckimage, 255, 255, 255, 1.0f, 1.0f, 1.0f, 3, 1);
  for (int ghost : {ghostright, ghostleft}) {
    for (int i = 0; i < bodypoints; ++i) link(p[ghost], p[i]);
  }
  for (int i = 0; i < bodypoints; ++i) {
    for (int j = i + 1; j < bodypoints; ++j) link(p[i], p[j]);
  }
  ++duckcount;
  return 0;
}

}  // namespace pondfall
