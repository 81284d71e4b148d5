// A deterministic scene that exercises every rule of the step: a pond of three walls, soft
// bodies of fully joined points falling onto each other, a ghost, a fixed obstacle and loose
// points thrown with velocities.
#pragma once

#include <cstdint>

#include "physics/physics.h"

namespace pondfall {

// The scene's state after scenesteps steps, as worldchecksum() records it: every build, and
// every program that links the installed library, must reach exactly this.
inline constexpr int scenesteps = 600;
inline constexpr std::uint64_t scenechecksum = 0xb28b54276107c449ull;
inline constexpr std::uint64_t narrowscenechecksum = 0x68ee6dbc90ba7c41ull;

// The scenes whose checksums are recorded, as the determinism tests and the program that checks
// them on other processors step them.
struct RecordedScene {
  const char* name;
  bool narrowregion;
  std::uint64_t checksum;
};
inline constexpr RecordedScene recordedscenes[] = {{"wholeRegion", false, scenechecksum},
                                                   {"narrowRegion", true, narrowscenechecksum}};

// With a narrow region, the points right of x = 600 are not integrated: they hang where they
// are, but are still pushed by the points that run into them.
inline void buildscene(World& w, bool narrowregion = false) {
  resetworld(w);
  w.worldleft = w.activeleft = -100;
  w.worldright = w.activeright = 850;
  w.worldtop = w.activetop = 0;
  w.worldbottom = w.activebottom = 650;
  if (narrowregion) w.activeright = 600;
  w.gravy = 0.05f;
  Polyseg::Create(w, 0, 0, 0, 600, 0.3f);
  Polyseg::Create(w, 0, 600, 800, 600, 0.0f);
  Polyseg::Create(w, 800, 600, 800, 0, 0.0f);

  const float radii[] = {11, 4.5f, 13, 6, 9, 2.7f};
  const float masses[] = {0.7f, 0.1f, 1.3f, 0.4f, 0.001f, 0.7f};
  for (int body = 0; body < 6; ++body) {
    std::shared_ptr<Verlet> points[6];
    for (int i = 0; i < 6; ++i) {
      const float x = 120.0f + 95.0f * body + 17.0f * (i % 3) + 3.0f * (body % 2);
      const float y = 80.0f + 60.0f * (body % 3) + 15.0f * (i / 3);
      points[i] = Verlet::Create(w, x, y, radii[i], masses[i], 10 + body, 1, 0, 0, 0.1f);
    }
    points[4]->setghost();
    for (int i = 0; i < 6; ++i)
      for (int j = i + 1; j < 6; ++j) Constraint::Create(w, points[i], points[j], 1.0f, -1.0f);
  }
  Verlet::Create(w, 400, 450, 20, 1, 1, 0, 0, 0, 0.2f);  // a fixed obstacle in the way
  for (int i = 0; i < 12; ++i) {
    Verlet::Create(w, 50.0f + 60.0f * i, 300.0f + 7.0f * i, 5, 0.5f, 2, 1, 3.0f - 0.5f * i,
                   -2.0f + 0.25f * i, 0.05f);
  }
}

// The same in the default world.
inline void buildscene(bool narrowregion = false) { buildscene(defaultworld, narrowregion); }

// The snapshot fixture (tests/data/snapshots/scene.pfsnap): the scene snapshotat steps in,
// with a body's point removed from verlets but still held by its constraints. Restored and
// stepped scenesteps - snapshotat more, it must reach snapshotchecksum on every processor.
inline constexpr int snapshotat = 300;
inline constexpr std::uint64_t snapshotchecksum = 0x80665871e7af5ba6ull;

inline void buildsnapshotscene() {
  buildscene();
  stepworld(snapshotat);
  verlets[10]->remove();  // slots 0 to 5 are the walls' ends, the bodies' points follow
}

}  // namespace pondfall
