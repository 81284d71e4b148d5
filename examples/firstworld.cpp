// A first world: a floor and two points joined by a constraint, dropped and stepped until they
// lie on the floor. Prints where the pair is every 60 steps and the world's checksum.
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "physics/physics.h"

using namespace pondfall;

int main() {
  World world;                                  // a world of its own: a program may make many
  world.worldright = world.activeright = 800;   // the world box and the active region:
  world.worldbottom = world.activebottom = 600; // 800 x 600 pixels

  Polyseg::Create(world, 0, 590, 800, 590, 0.0f);                        // a floor, no friction
  auto a = Verlet::Create(world, 100, 100, 11, 1.0f, 1, 1, 0, 0, 0.1f);  // x, y, radius, mass,
  auto b = Verlet::Create(world, 130, 100, 11, 1.0f, 1, 1, 0, 0, 0.1f);  // group, active, vx, vy,
                                                                          // friction
  auto rod = Constraint::Create(world, a, b, 1.0f, -1.0f);  // elasticity 1; rest length: now, 30

  std::printf("step      a.y      b.y   distance\n");
  for (int step = 0; step <= 180; step += 60) {
    if (step > 0) stepworld(world, 60);  // gravity adds 0.07 pixels per step to the speed
    const float distance = std::hypot(a->X - b->X, a->Y - b->Y);
    std::printf("%4d %8.2f %8.2f %10.2f\n", step, a->Y, b->Y, distance);
  }

  // A point at rest on the floor lies one radius above it.
  const float floory = 590.0f;
  const bool resting = a->Y == floory - a->Siz && b->Y == floory - b->Siz;
  std::printf("rest length %.2f; the pair %s on the floor\n", rod->Length,
              resting ? "rests" : "does not rest");
  std::printf("checksum 0x%016" PRIx64 "\n", worldchecksum(world));
  return 0;
}
