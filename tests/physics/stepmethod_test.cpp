// The fast step and the reference step leave every world bit-identical.
#include <gtest/gtest.h>

#include <random>

#include "tests/physics/bothways.h"
#include "tests/physics/scene.h"
#include "tests/physics/worldmaker.h"

namespace pondfall {
namespace {

class StepMethods : public ::testing::Test {
 protected:
  void TearDown() override {
    stepmethod = StepMethod::fast;
    resetworld();
  }

  // A box of far more cells than points, so that the grid hashes its rows.
  static void usewidebox() {
    worldleft = activeleft = -200000;
    worldright = activeright = 200000;
    worldtop = activetop = -20000;
    worldbottom = activebottom = 20000;
  }
};

// Many seeded random worlds, each stepped a few hundred times both ways.
TEST_F(StepMethods, AgreeOnRandomWorlds) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(16384);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    Bytes in(bytes.data(), bytes.size());
    makeworld(in);
    const std::string difference = stepbothways(200);
    ASSERT_TRUE(difference.empty()) << "seed " << seed << ", " << verletcount << " points, "
                                    << constraintcount << " constraints: " << difference;
  }
}

// Pairs of touching points spread over thousands of cells, so that the search meets many kinds
// of neighbourhoods (among them cells that the grid files under one bucket). Each heavy point
// is barely moved by its light, fixed partner, so the pair still overlaps after its contact: a
// partner visited twice would be pushed against twice.
TEST_F(StepMethods, AgreeOnPairsSpreadFarAndWide) {
  usewidebox();
  std::mt19937 random(7);
  std::uniform_int_distribution<int> cell(-5000, 5000);
  for (int k = 0; k < 3000; ++k) {
    const float x = static_cast<float>(cell(random)) * 32.0f + 30.0f;
    const float y = static_cast<float>(cell(random) / 4) * 32.0f + 30.0f;
    Verlet::Create(x, y, 10, 20.0f, 2 * k, 1, 0, 0, 0.1f);
    Verlet::Create(x + 4.0f, y + 3.0f, 10, 0.1f, 2 * k + 1, 0, 0, 0, 0.1f);
  }
  EXPECT_EQ(stepbothways(3), "");
}

// A crowd whose slots lie far apart among thousands of scattered points: its gathers are long
// and their slots widely spread, which the search orders by sorting rather than by a bitmap.
TEST_F(StepMethods, AgreeOnACrowdOfFarApartSlots) {
  usewidebox();
  std::mt19937 random(5);
  std::uniform_int_distribution<int> cell(-5000, 5000);
  std::uniform_real_distribution<float> near(0.0f, 20.0f);
  for (int k = 0; k < 12000; ++k) {
    const bool crowd = k % 150 == 0;
    const float x = crowd ? near(random) : static_cast<float>(cell(random)) * 32.0f;
    const float y = crowd ? near(random) : static_cast<float>(cell(random) / 4) * 32.0f;
    Verlet::Create(x, y, 5, 1.0f, k, 1, 0, 0, 0.1f);
  }
  EXPECT_EQ(stepbothways(3), "");
}

// Between steps a program creates and removes points, constraints and segments (swap-removal
// reorders the slots) and the reach grows; each stretch of steps is compared afresh.
TEST_F(StepMethods, AgreeWhenTheWorldChangesBetweenSteps) {
  std::mt19937 random(11);
  std::vector<std::uint8_t> bytes(16384);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  Bytes in(bytes.data(), bytes.size());
  makeworld(in);
  for (int stretch = 0; stretch < 8; ++stretch) {
    ASSERT_EQ(stepbothways(25), "") << "stretch " << stretch;
    for (int k = 0; k < 20; ++k) verlets[in.below(verletcount)]->remove();
    for (int k = 0; k < 30; ++k) {
      auto p = Verlet::Create(in.between(0, 800), in.between(0, 600), in.between(1, 4.0f + stretch * 3.0f),
                              1.0f, in.below(4), 1, 0, 0, 0.1f);
      Constraint::Create(p, verlets[in.below(verletcount)], 1.0f, -1.0f);
    }
    if (constraintcount > 0) constraints[in.below(constraintcount)]->remove();
    Polyseg::Create(in.between(0, 800), in.between(0, 600), in.between(0, 800), in.between(0, 600), 0.1f);
  }
}

TEST_F(StepMethods, AgreeOnTheRecordedScenes) {
  for (bool narrow : {false, true}) {
    buildscene(narrow);
    EXPECT_EQ(stepbothways(scenesteps), "") << (narrow ? "narrow region" : "whole region");
  }
}

TEST_F(StepMethods, GiveTheRecordedChecksumEach) {
  for (StepMethod method : {StepMethod::fast, StepMethod::reference}) {
    buildscene();
    stepmethod = method;
    stepworld(scenesteps);
    EXPECT_EQ(worldchecksum(), scenechecksum);
  }
}

}  // namespace
}  // namespace pondfall
