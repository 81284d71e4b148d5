// Worlds as values: each world steps as if it were alone, whatever the others hold or do, on one
// thread or on many; its objects stay its own; a copy through a snapshot steps on as the
// original; and the default world's names step it to the very bits a World& does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/physics/scene.h"

namespace pondfall {
namespace {

std::vector<std::uint8_t> bytesof(const World& w) {
  WorldSnapshot s;
  savesnapshot(w, s);
  return encodesnapshot(s);
}

// The recorded scene built in `w`, stepped to its recorded moment.
std::uint64_t scenein(World& w, const RecordedScene& scene, StepMethod method) {
  buildscene(w, scene.narrowregion);
  w.stepmethod = method;
  stepworld(w, scenesteps);
  return worldchecksum(w);
}

TEST(Worlds, EachStepsAsIfItWereAlone) {
  const RecordedScene& whole = recordedscenes[0];
  const RecordedScene& narrow = recordedscenes[1];
  for (StepMethod method : {StepMethod::fast, StepMethod::reference}) {
    SCOPED_TRACE(method == StepMethod::fast ? "fast" : "reference");
    // Two worlds built differently, stepped in turn, while the default world holds a third.
    buildscene(true);
    World a, b;
    buildscene(a, whole.narrowregion);
    buildscene(b, narrow.narrowregion);
    a.stepmethod = b.stepmethod = method;
    for (int k = 0; k < scenesteps; ++k) {
      stepworld(a, 1);
      stepworld(b, 1);
      if (k % 7 == 0) stepworld(1);
    }
    EXPECT_EQ(worldchecksum(a), whole.checksum);
    EXPECT_EQ(worldchecksum(b), narrow.checksum);

    // The default world through its names, and a world through a World&: the same bits.
    buildscene(whole.narrowregion);
    stepmethod = method;
    stepworld(scenesteps);
    World c;
    EXPECT_EQ(scenein(c, whole, method), worldchecksum());
    EXPECT_EQ(bytesof(c), bytesof(defaultworld));
  }
  stepmethod = StepMethod::fast;
  resetworld();
}

// A world built, stepped, copied by snapshot into another world and stepped on, equals the
// original stepped on, with both methods and whatever the copy held before.
TEST(Worlds, ACopyBySnapshotStepsOnAsTheOriginal) {
  for (StepMethod method : {StepMethod::fast, StepMethod::reference}) {
    World original;
    buildsnapshotscene();  // in the default world: a loose point among the rest
    WorldSnapshot s;
    savesnapshot(s);
    restoresnapshot(original, s);
    World copy;
    buildscene(copy, true);
    stepworld(copy, 50);
    WorldSnapshot saved;
    savesnapshot(original, saved);
    restoresnapshot(copy, saved);
    original.stepmethod = copy.stepmethod = method;
    stepworld(original, scenesteps - snapshotat);
    stepworld(copy, scenesteps - snapshotat);
    EXPECT_EQ(worldchecksum(original), snapshotchecksum);
    EXPECT_EQ(bytesof(copy), bytesof(original));
  }
  resetworld();
}

TEST(Worlds, ObjectsStayInTheWorldTheyWereMadeIn) {
  resetworld();
  World a, b;
  auto p = Verlet::Create(a, 10, 10, 5, 1, 1, 1, 0, 0, 0);
  auto q = Verlet::Create(a, 30, 10, 5, 1, 1, 1, 0, 0, 0);
  auto segment = Polyseg::Create(a, 0, 100, 100, 100, 0);
  auto c = Constraint::Create(a, p, q, 1.0f, -1.0f);
  EXPECT_EQ(a.verlets.count(), 4);
  EXPECT_EQ(a.constraints.count(), 1);
  EXPECT_EQ(a.maxdiameter, 11);
  for (const World* other : {&b, &defaultworld}) {
    EXPECT_EQ(other->verlets.count(), 0);
    EXPECT_EQ(other->constraints.count(), 0);
    EXPECT_EQ(other->polysegs.count(), 0);
    EXPECT_EQ(other->maxdiameter, 0);
  }

  // Another world's operations refuse them before anything changes.
  auto r = Verlet::Create(b, 50, 10, 5, 1, 1, 1, 0, 0, 0);
  const std::uint64_t before = worldchecksum(b);
  EXPECT_THROW(Constraint::Create(b, p, r, 1.0f, -1.0f), std::invalid_argument);
  EXPECT_THROW(Constraint::Create(b, r, q, 1.0f, -1.0f), std::invalid_argument);
  EXPECT_THROW(clamptoworld(b, *p), std::invalid_argument);
  EXPECT_THROW(inactiveregion(b, *p), std::invalid_argument);
  EXPECT_THROW(pointwalls(b, *p), std::invalid_argument);
  EXPECT_THROW(enter(b, p), std::invalid_argument) << "live in its own world";
  q->remove();
  EXPECT_THROW(enter(b, q), std::invalid_argument) << "taken out of its own world";
  EXPECT_THROW(enter(a, c), std::invalid_argument) << "live in the world already";
  EXPECT_EQ(b.verlets.count(), 1);
  EXPECT_EQ(b.constraints.count(), 0);
  EXPECT_EQ(worldchecksum(b), before);

  // Taken out and put back in its own world, at the end of the table.
  EXPECT_EQ(a.verlets.count(), 3);
  enter(a, q);
  EXPECT_EQ(q->index, 3);
  // A point made by hand belongs to no world until one takes it.
  auto free = std::make_shared<Verlet>();
  enter(b, free);
  EXPECT_EQ(b.verlets.count(), 2);
  EXPECT_THROW(Constraint::Create(a, p, free, 1.0f, -1.0f), std::invalid_argument);
  segment->remove();
  EXPECT_EQ(a.polysegs.count(), 0);
}

// Moved, a world takes its objects along: they remove themselves from it. An object that
// outlives its world knows it is gone, and no world takes it.
TEST(Worlds, ObjectsFollowTheirWorldAndOutliveIt) {
  std::shared_ptr<Verlet> kept;
  {
    World a;
    buildscene(a);
    kept = a.verlets[7];
    World b = std::move(a);
    const std::uint64_t changes = b.changes;
    kept->remove();
    EXPECT_EQ(b.verlets.count(), 6 + 36 + 1 + 12 - 1);
    EXPECT_GT(b.changes, changes);
    World c;
    c = std::move(b);
    stepworld(c, 10);
    enter(c, kept);
    EXPECT_EQ(c.verlets[c.verlets.count() - 1], kept);
  }
  kept->remove();  // its world is gone: nothing to do
  World d;
  EXPECT_THROW(enter(d, kept), std::invalid_argument);
}

TEST(Worlds, EveryWorldStepsOnItsOwnThread) {
  const unsigned count = std::max(4u, std::thread::hardware_concurrency());
  std::vector<std::uint64_t> got(count);
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < count; ++t) {
    threads.emplace_back([t, &got] {
      World w;
      const RecordedScene& scene = recordedscenes[t % 2];
      got[t] = scenein(w, scene, t % 4 < 2 ? StepMethod::fast : StepMethod::reference);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (unsigned t = 0; t < count; ++t) EXPECT_EQ(got[t], recordedscenes[t % 2].checksum) << "thread " << t;
}

// Worlds made, snapshotted, copied and destroyed on threads, over and over.
TEST(Worlds, WorldsComeAndGoOnThreads) {
  std::vector<std::thread> threads;
  std::vector<int> same(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &same] {
      for (int round = 0; round < 12; ++round) {
        auto w = std::make_unique<World>();
        buildscene(*w, (t + round) % 2 == 1);
        stepworld(*w, 20 + round);
        WorldSnapshot s;
        savesnapshot(*w, s);
        World copy;
        restoresnapshot(copy, s);
        w.reset();
        stepworld(copy, 5);
        World again;
        restoresnapshot(again, s);
        stepworld(again, 5);
        same[t] += worldchecksum(copy) == worldchecksum(again);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(same[t], 12) << "thread " << t;
}

}  // namespace
}  // namespace pondfall
