// Many worlds: a pile of boxes on a floor, built once, copied into one world for every thread
// the machine has, and each copy stepped on a thread of its own while its box of the pile is
// pushed its own way. Then each world is built and stepped again alone, on this thread: every
// world stepped on a thread gives the very checksum of the same world stepped alone.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "physics/physics.h"

using namespace pondfall;

namespace {

// A box of four points held by its four sides and both diagonals.
void box(World& w, float x, float y, int group) {
  const std::shared_ptr<Verlet> corner[] = {
      Verlet::Create(w, x, y, 5, 1.0f, group, 1, 0, 0, 0.2f),
      Verlet::Create(w, x + 30, y, 5, 1.0f, group, 1, 0, 0, 0.2f),
      Verlet::Create(w, x + 30, y + 30, 5, 1.0f, group, 1, 0, 0, 0.2f),
      Verlet::Create(w, x, y + 30, 5, 1.0f, group, 1, 0, 0, 0.2f)};
  const int ties[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}, {1, 3}};
  for (const auto& tie : ties) Constraint::Create(w, corner[tie[0]], corner[tie[1]], 1.0f, -1.0f);
}

void buildpile(World& w) {
  w.worldright = w.activeright = 800;
  w.worldbottom = w.activebottom = 600;
  Polyseg::Create(w, 0, 590, 800, 590, 0.1f);
  for (int level = 0; level < 6; ++level) {
    for (int column = 0; column < 8; ++column) {
      box(w, 100.0f + 70.0f * column + 9.0f * (level % 2), 550.0f - 36.0f * level, 1 + level * 8 + column);
    }
  }
}

// What world k does: its own box of the bottom row is pushed sideways, harder for higher k.
void playworld(World& w, int k) {
  const int corner = 2 + 4 * (k % 8);  // past the floor's two end points, box by box
  w.verlets[corner]->setvelocity(1.0f + 0.5f * static_cast<float>(k), -2.0f);
  stepworld(w, 600);
}

}  // namespace

int main() {
  const int count = static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
  World pile;
  buildpile(pile);
  stepworld(pile, 60);  // the boxes settle
  WorldSnapshot settled;
  savesnapshot(pile, settled);

  // A world a thread, each a copy of the settled pile through the snapshot.
  std::vector<std::unique_ptr<World>> worlds;
  for (int k = 0; k < count; ++k) {
    worlds.push_back(std::make_unique<World>());
    restoresnapshot(*worlds.back(), settled);
  }
  std::vector<std::thread> threads;
  for (int k = 0; k < count; ++k) threads.emplace_back(playworld, std::ref(*worlds[k]), k);
  for (std::thread& t : threads) t.join();

  // The same worlds again, one after another on this thread.
  int same = 0;
  for (int k = 0; k < count; ++k) {
    World alone;
    restoresnapshot(alone, settled);
    playworld(alone, k);
    const std::uint64_t threaded = worldchecksum(*worlds[k]);
    same += threaded == worldchecksum(alone);
    std::printf("world %2d: checksum 0x%016" PRIx64 "\n", k, threaded);
  }
  std::printf("%d of %d worlds stepped on threads %s\n", same, count,
              same == count ? "gave the checksum of the same world stepped alone"
                            : "differ from the same world stepped alone");
  return same == count ? 0 : 1;
}
