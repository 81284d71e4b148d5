// A saved world runs the same steps again from the same moment, whatever happened in between.
#include "tests/physics/scene.h"
#include "tests/physics/worldfixture.h"

namespace pondfall {
namespace {

TEST(WorldState, RestoringRunsTheSameStepsAgain) {
  buildscene();
  stepworld(30);
  const WorldState saved = saveworld();
  stepworld(100);
  const std::uint64_t first = worldchecksum();

  // Meanwhile the world is changed in every way a program can change it.
  verlets[7]->remove();
  Verlet::Create(5, 5, 40, 1, 0, 1, 0, 0, 0);
  gravy = 1.0f;
  worldright = 400;
  iterations = 2;
  crossu = 7.0f;
  stepworld(10);

  restoreworld(saved);
  stepworld(100);
  EXPECT_EQ(worldchecksum(), first);
  resetworld();
}

TEST_F(World, APointThatLeftTheTableButIsStillHeldIsRestoredToo) {
  auto a = point(0, 0, 1, 1, 1);
  auto b = point(30, 0, 1, 1, 1);
  Constraint::Create(a, b, 1.0f, 20.0f);
  b->remove();  // still moved by its constraint
  const WorldState saved = saveworld();
  stepworld(1);
  ASSERT_NE(b->X, 30.0f);
  restorepoints(saved);
  EXPECT_EQ(a->X, 0.0f);
  EXPECT_EQ(b->X, 30.0f);
}

TEST_F(World, RestoringPointsLeavesTablesAndParameters) {
  auto a = point(0, 0);
  const WorldState saved = saveworld();
  a->X = 5.0f;
  auto b = point(50, 0);
  gravy = 3.0f;
  restorepoints(saved);
  EXPECT_EQ(a->X, 0.0f);
  EXPECT_EQ(verletcount, 2);
  EXPECT_EQ(gravy, 3.0f);
}

}  // namespace
}  // namespace pondfall
