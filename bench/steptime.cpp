// pondfall-steptime: one step of the benchmarks' 25-duck game world and 880-duck wide pond, in
// wall time, with nothing but the standard library around it, so that the same program runs
// native and as WebAssembly under node and the two can be compared.
//
//   pondfall-steptime            prints "WORLD POINTS MICROSECONDS" for each world
//
// Every iteration puts the points back as they were before the step, as pondfall-bench does:
// each measures the very same step. The figure is the fastest of seven rounds: on a shared
// machine the others' work only ever adds time, so the fastest round is the least disturbed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/benchworld.h"

namespace pondfall {
namespace {

double microsecondsperstep(const SavedWorld& w, int iterations) {
  useworld(w);
  std::vector<double> rounds;
  for (int round = 0; round < 7; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < iterations; ++i) {
      restorepoints(w, beforestep);
      stepworld(1);
    }
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    rounds.push_back(spent.count() / iterations);
  }
  return *std::min_element(rounds.begin(), rounds.end());
}

void report(const char* name, const SavedWorld& w, int iterations) {
  const double step = microsecondsperstep(w, iterations);
  std::printf("%s %d %.1f\n", name, verletcount, step);
}

}  // namespace
}  // namespace pondfall

int main(int, char** argv) {
  using namespace pondfall;
  benchprogram = argv[0];
  // The same worlds and moments as pondfall-bench's Step/settled/ducks:25 and Step/wide/ducks:880.
  const SavedWorld* game = gameworld(25, 1000);
  if (!game) return 1;
  report("game-25-ducks-settled", *game, 2000);
  report("wide-880-ducks", wideworld(880, 100), 100);
  stopheadless();
  return 0;
}
