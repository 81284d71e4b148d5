// pondfall-bench: Google Benchmark's usual command line (--benchmark_filter,
// --benchmark_repetitions, ...). The game's benchmarks start it headless; no display needed.
#include <benchmark/benchmark.h>

#include "bench/benchmarks.h"
#include "bench/benchworld.h"

int main(int argc, char** argv) {
  pondfall::benchprogram = argv[0];
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  pondfall::registerstepbenchmarks();
  pondfall::registersnapshotbenchmarks();
  pondfall::registerframebenchmarks();
  pondfall::registerworldsbenchmarks();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  pondfall::stopheadless();
  return 0;
}
