// Fuzzes the fast step against the reference: the fuzzer's bytes make a world (the same makers
// as the comparison tests' random worlds and ponds of bodies), which is stepped both ways, the
// fast one on a vector path and a count of step threads the bytes choose; the first step after
// which any bit of the two worlds differs aborts the run with the differing point.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/physics/bothways.h"
#include "tests/physics/worldmaker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pondfall;
  Bytes in(data, size);
  if (in.chance(30)) {
    makebodies(in);
  } else {
    makeworld(in);
  }
  const int steps = 1 + in.below(30);
  const StepWay way{usablevectorpath(static_cast<VectorPath>(in.below(3))), 1 + in.below(8)};
  const std::string difference = stepbothways(steps, way);
  if (!difference.empty()) {
    std::fprintf(stderr, "the fast step (%s) differs from the reference: %s\n", describe(way).c_str(),
                 difference.c_str());
    std::abort();
  }
  return 0;
}
