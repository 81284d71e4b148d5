// Every vector path and every count of step threads steps every world to the reference's very
// bits, and the constraint graph that the threads' parts and the vector layout come from is, after
// any table edit, the graph worked out afresh.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <thread>

#include "physics/stepcrew.h"
#include "physics/stepscratch.h"
#include "tests/physics/bothways.h"
#include "tests/physics/scene.h"
#include "tests/physics/worldmaker.h"

namespace pondfall {

// Found by the tests' names for their ways.
void PrintTo(const StepWay& way, std::ostream* out) { *out << describe(way); }

namespace {

std::vector<std::uint8_t> seeded(unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::uint8_t> bytes(16384);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

class StepWays : public ::testing::TestWithParam<StepWay> {
 protected:
  void SetUp() override {
    if (usablevectorpath(GetParam().path) != GetParam().path) {
      GTEST_SKIP() << "this processor has no " << vectorpathname(GetParam().path) << "-bit path";
    }
  }
  void TearDown() override { resetworld(); }
};

TEST_P(StepWays, AgreeOnRandomWorlds) {
  for (unsigned seed = 1; seed <= 10; ++seed) {
    const std::vector<std::uint8_t> bytes = seeded(seed);
    Bytes in(bytes.data(), bytes.size());
    makeworld(in);
    ASSERT_EQ(stepbothways(60, GetParam()), "") << "seed " << seed;
  }
}

TEST_P(StepWays, AgreeOnPondsOfBodies) {
  for (unsigned seed = 1; seed <= 10; ++seed) {
    const std::vector<std::uint8_t> bytes = seeded(seed);
    Bytes in(bytes.data(), bytes.size());
    makebodies(in);
    ASSERT_EQ(stepbothways(80, GetParam()), "") << "seed " << seed << ", " << verletcount << " points, "
                                                 << constraintcount << " constraints";
  }
}

TEST_P(StepWays, AgreeOnTheRecordedScenes) {
  for (bool narrow : {false, true}) {
    buildscene(narrow);
    EXPECT_EQ(stepbothways(scenesteps, GetParam()), "") << (narrow ? "narrow region" : "whole region");
  }
}

// Two copies of a pond edited alike between stretches of steps, through the tables and by hand:
// the fast one keeps its graph and its layout by the edits, the reference needs neither.
TEST_P(StepWays, AgreeWhenTheWorldIsEditedBetweenSteps) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    const std::vector<std::uint8_t> bytes = seeded(seed);
    Bytes in(bytes.data(), bytes.size());
    makebodies(in);
    WorldSnapshot start;
    savesnapshot(start);
    World fast, reference;
    restoresnapshot(fast, start);
    restoresnapshot(reference, start);
    setways(fast, reference, GetParam());
    Removed fastremoved, referenceremoved;
    for (int stretch = 0; stretch < 12; ++stretch) {
      ASSERT_EQ(stepapart(fast, reference, 8), "") << "seed " << seed << ", stretch " << stretch;
      const std::vector<std::uint8_t> edits = seeded(1000 * seed + static_cast<unsigned>(stretch));
      Bytes fastedits(edits.data(), edits.size()), referenceedits(edits.data(), edits.size());
      editworld(fast, fastedits, fastremoved, stretch % 3 == 2);
      editworld(reference, referenceedits, referenceremoved, stretch % 3 == 2);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, StepWays,
                         ::testing::Values(StepWay{VectorPath::scalar, 1}, StepWay{VectorPath::v128, 1},
                                           StepWay{VectorPath::v256, 1}, StepWay{VectorPath::v256, 2},
                                           StepWay{VectorPath::v128, 3}, StepWay{VectorPath::scalar, 4},
                                           StepWay{VectorPath::v256, 7}),
                         [](const ::testing::TestParamInfo<StepWay>& info) {
                           return std::string("bits") + vectorpathname(info.param.path) + "_threads" +
                                  std::to_string(info.param.threads);
                         });

// The graph as table edits leave it, against the graph worked out afresh from the same tables:
// the same level, kind and ends for every constraint, the same loose ends, and the same groups
// (two constraints share a group in one exactly when they do in the other). A group kept too
// coarse would only cost threads; one too fine would let two threads move one point.
std::string graphdifference(const World& w) {
  const ConstraintGraph& kept = w.scratch->graph;
  ConstraintGraph fresh = kept;
  fresh.rebuild(w);
  if (kept.looseends != fresh.looseends) return "loose ends";
  if (kept.looseends > 0) return "";  // such a world is left to the reference
  std::map<int, int> rootfor;
  for (int j = 0; j < w.constraints.count(); ++j) {
    const ConstraintGraph::Link& a = kept.links[j];
    const ConstraintGraph::Link& b = fresh.links[j];
    if (a.aslot != b.aslot || a.bslot != b.bslot) return "ends of constraint " + std::to_string(j);
    if (a.level != b.level) return "level of constraint " + std::to_string(j);
    if (a.kind != b.kind) return "kind of constraint " + std::to_string(j);
    const auto [at, added] = rootfor.try_emplace(kept.root(a.aslot), fresh.root(b.aslot));
    if (at->second != fresh.root(b.aslot)) return "group of constraint " + std::to_string(j);
  }
  std::map<int, int> keptfor;
  for (const auto& [keptroot, freshroot] : rootfor) {
    if (!keptfor.try_emplace(freshroot, keptroot).second) return "two groups kept as one";
  }
  return "";
}

TEST(ConstraintGraph, AfterEveryTableEditIsTheGraphWorkedOutAfresh) {
  for (unsigned seed = 1; seed <= 8; ++seed) {
    const std::vector<std::uint8_t> bytes = seeded(seed);
    Bytes in(bytes.data(), bytes.size());
    World w;
    w.worldright = w.activeright = 1500;
    w.worldbottom = w.activebottom = 600;
    Removed removed;
    for (int round = 0; round < 60; ++round) {
      editworld(w, in, removed, false);
      ASSERT_EQ(graphdifference(w), "") << "seed " << seed << ", round " << round;
      if (round % 10 == 0) stepworld(w, 1);
    }
  }
}

TEST(StepThreads, AreHeldWithinTheirBoundsAndFollowAMovedWorld) {
  World w;
  w.stepthreads = 0;
  EXPECT_EQ(w.stepthreads, 1);
  w.stepthreads = 1000;
  EXPECT_EQ(w.stepthreads, StepThreads::mostthreads);
  w.stepthreads = 3;
  ASSERT_NE(w.stepthreads.crew(), nullptr);
  EXPECT_EQ(w.stepthreads.crew()->workers(), 2);
  const StepCrew* crew = w.stepthreads.crew();
  World moved(std::move(w));
  EXPECT_EQ(moved.stepthreads, 3);
  EXPECT_EQ(moved.stepthreads.crew(), crew);
  moved.stepthreads = 1;
  EXPECT_EQ(moved.stepthreads.crew(), nullptr);
}

}  // namespace
}  // namespace pondfall
