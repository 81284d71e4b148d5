// Fuzzes the fast step against the reference: the fuzzer's bytes make a world (the same maker
// as the comparison test's random worlds), which is stepped both ways; the first step after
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
  makeworld(in);
  const int steps = 1 + in.below(30);
  const std::string difference = stepbothways(steps);
  if (!difference.empty()) {
    std::fprintf(stderr, "the fast step differs from the reference: %s\n", difference.c_str());
    std::abort();
  }
  return 0;
}
