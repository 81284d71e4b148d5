// Steps the recorded physics test scenes and prints each one's checksum; status 1 when one is
// not what every in-tree build records. Built against Pondfall from outside, with the outside's
// flags, and for other processors, where it runs under an emulator or in node.
#include <cinttypes>
#include <cstdio>

#include "scene.h"

namespace {

bool reachesrecorded(const pondfall::RecordedScene& scene) {
  using namespace pondfall;
  buildscene(scene.narrowregion);
  stepworld(scenesteps);
  const std::uint64_t checksum = worldchecksum();
  resetworld();
  std::printf("%s checksum 0x%016" PRIx64 "\n", scene.name, checksum);
  if (checksum == scene.checksum) return true;
  std::fprintf(stderr, "%s: expected 0x%016" PRIx64 "\n", scene.name, scene.checksum);
  return false;
}

}  // namespace

int main() {
  bool all = true;
  for (const auto& scene : pondfall::recordedscenes) all = reachesrecorded(scene) && all;
  return all ? 0 : 1;
}
