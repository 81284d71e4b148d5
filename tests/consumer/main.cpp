// Steps the physics test scene and prints the world's checksum; status 1 when it is not the one
// every in-tree build records. Built against Pondfall from outside, with the outside's flags.
#include <cinttypes>
#include <cstdio>

#include "scene.h"

int main() {
  using namespace pondfall;
  buildscene();
  stepworld(scenesteps);
  const std::uint64_t checksum = worldchecksum();
  std::printf("checksum 0x%016" PRIx64 "\n", checksum);
  if (checksum == scenechecksum) return 0;
  std::fprintf(stderr, "expected 0x%016" PRIx64 "\n", scenechecksum);
  return 1;
}
