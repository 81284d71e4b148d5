// A step allocates no memory: every allocation in this program is counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/physics/scene.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace pondfall {
namespace {

TEST(Allocation, AStepAllocatesNothing) {
  for (StepMethod method : {StepMethod::fast, StepMethod::reference}) {
    buildscene();
    stepmethod = method;
    stepworld(1);  // warm up anything lazily made
    const long before = allocations.load();
    stepworld(200);
    EXPECT_EQ(allocations.load() - before, 0);
  }
  stepmethod = StepMethod::fast;
  resetworld();
}

// Saving again into the same snapshot reuses its room, so an undo history can be kept without
// allocating once it has grown; and a restored world steps without allocating too.
TEST(Allocation, SavingAgainAndSteppingARestoredWorldAllocateNothing) {
  buildscene();
  WorldSnapshot snapshot;
  savesnapshot(snapshot);
  stepworld(1);
  const long before = allocations.load();
  savesnapshot(snapshot);
  restoresnapshot(snapshot);
  stepworld(20);
  EXPECT_EQ(allocations.load() - before, 0);
  resetworld();
}

}  // namespace
}  // namespace pondfall
