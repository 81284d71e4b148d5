// Undo: a ball is thrown at a stack of boxes; the world is saved the moment before it lands,
// the throw plays out, and the save is restored and played out again, to the same checksum.
// The save also goes through its bytes on the way, as a file of it would.
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "physics/physics.h"

using namespace pondfall;

namespace {

// A box of four points held by its four sides and both diagonals.
void box(float x, float y, int group) {
  const std::shared_ptr<Verlet> corner[] = {
      Verlet::Create(x, y, 5, 1.0f, group, 1, 0, 0, 0.2f),
      Verlet::Create(x + 30, y, 5, 1.0f, group, 1, 0, 0, 0.2f),
      Verlet::Create(x + 30, y + 30, 5, 1.0f, group, 1, 0, 0, 0.2f),
      Verlet::Create(x, y + 30, 5, 1.0f, group, 1, 0, 0, 0.2f)};
  const int ties[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}, {1, 3}};
  for (const auto& tie : ties) Constraint::Create(corner[tie[0]], corner[tie[1]], 1.0f, -1.0f);
}

}  // namespace

int main() {
  allocatetables();
  worldright = activeright = 800;
  worldbottom = activebottom = 600;
  Polyseg::Create(0, 590, 800, 590, 0.1f);
  for (int level = 0; level < 4; ++level) box(500, 550.0f - 36.0f * level, 1 + level);
  auto ball = Verlet::Create(100, 300, 12, 4.0f, 10, 1, 0, 0, 0.0f);
  ball->setvelocity(9.0f, -3.0f);
  stepworld(20);

  WorldSnapshot before;
  savesnapshot(before);
  const std::vector<std::uint8_t> file = encodesnapshot(before);
  std::printf("saved at step 20: %zu points, %zu constraints, %zu bytes\n", before.points.size(),
              before.constraints.size(), file.size());

  stepworld(200);
  const std::uint64_t first = worldchecksum();
  std::printf("after 200 more steps: ball at (%.1f, %.1f), checksum 0x%016" PRIx64 "\n", ball->X,
              ball->Y, first);

  WorldSnapshot again;
  std::string reason;
  if (!decodesnapshot(file, again, reason)) {
    std::printf("the saved bytes are refused: %s\n", reason.c_str());
    return 1;
  }
  restoresnapshot(again);  // the ball is refilled in place: `ball` names it still
  std::printf("undone: ball back at (%.1f, %.1f)\n", ball->X, ball->Y);
  stepworld(200);
  const std::uint64_t second = worldchecksum();
  std::printf("after the same 200 steps: ball at (%.1f, %.1f), checksum 0x%016" PRIx64 "\n",
              ball->X, ball->Y, second);
  std::printf(first == second ? "the same checksum both times\n" : "the checksums differ\n");
  return first == second ? 0 : 1;
}
