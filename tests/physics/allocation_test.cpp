// A step allocates no memory: every allocation in this program is counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "tests/physics/scene.h"

namespace {
std::atomic<long> allocations{0};
// Bytes held in blocks in use: each block keeps its size just before what it hands out.
std::atomic<long long> heldbytes{0};
constexpr std::size_t header = alignof(std::max_align_t);
}

void* operator new(std::size_t size) {
  ++allocations;
  if (auto* block = static_cast<unsigned char*>(std::malloc(size + header))) {
    *reinterpret_cast<std::size_t*>(block) = size;
    heldbytes += static_cast<long long>(size);
    return block + header;
  }
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  if (!p) return;
  unsigned char* block = static_cast<unsigned char*>(p) - header;
  heldbytes -= static_cast<long long>(*reinterpret_cast<std::size_t*>(block));
  std::free(block);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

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

// A body as the game's ducks are: ten points, every pair of them joined.
void body(World& w, int n) {
  std::shared_ptr<Verlet> points[10];
  for (int i = 0; i < 10; ++i) {
    points[i] = Verlet::Create(w, 40.0f * static_cast<float>(n % 40) + 3.0f * static_cast<float>(i),
                               60.0f * static_cast<float>(n / 40) + 2.0f * static_cast<float>(i % 3),
                               4.0f + static_cast<float>(i), 0.5f, 5 + n, 1, 0, 0, 0.1f);
  }
  for (int i = 0; i < 10; ++i) {
    for (int j = i + 1; j < 10; ++j) Constraint::Create(w, points[i], points[j], 1.0f, -1.0f);
  }
}

// What a world holds once made: its tables' fixed slots, its objects and the step's scratch,
// which grows with its tables. Prints the figures, which docs/physics.md gives.
long long worldbytes(int bodies) {
  const long long before = heldbytes.load();
  auto w = std::make_unique<World>();
  for (int n = 0; n < bodies; ++n) body(*w, n);
  w->worldright = w->activeright = 2000;
  w->worldbottom = w->activebottom = 2000;
  stepworld(*w, 1);
  const long long bytes = heldbytes.load() - before;
  std::printf("a world of %d bodies of 10 points and 45 constraints: %lld bytes\n", bodies, bytes);
  return bytes;
}

// Thousands of small worlds fit in a machine: an empty one, or one of 25 ducks, takes at most
// 2 MB; the fullest, 888 ducks, a few more.
TEST(Allocation, AWorldTakesWhatItsTablesHold) {
  constexpr long long megabyte = 1 << 20;
  EXPECT_LT(worldbytes(0), 2 * megabyte);
  EXPECT_LT(worldbytes(25), 2 * megabyte);
  EXPECT_LT(worldbytes(888), 16 * megabyte);
}

}  // namespace
}  // namespace pondfall
