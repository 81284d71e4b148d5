// The world steps to bit-identical states on every compiler and optimisation level: each
// build of the test suite checks the same recorded checksum.
#include <gtest/gtest.h>

#include "tests/physics/scene.h"

namespace pondfall {
namespace {

TEST(Determinism, TheSceneEndsInTheRecordedState) {
  buildscene();
  stepworld(600);
  EXPECT_EQ(worldchecksum(), scenechecksum) << std::hex << "checksum 0x" << worldchecksum();
  resetworld();
}

TEST(Determinism, ANarrowActiveRegionEndsInTheRecordedState) {
  buildscene(true);
  stepworld(600);
  EXPECT_EQ(worldchecksum(), narrowscenechecksum) << std::hex << "checksum 0x" << worldchecksum();
  resetworld();
}

TEST(Determinism, SteppingInBatchesOrOneByOneIsTheSame) {
  buildscene();
  stepworld(250);
  const std::uint64_t batched = worldchecksum();
  buildscene();
  for (int i = 0; i < 250; ++i) stepworld(1);
  EXPECT_EQ(worldchecksum(), batched);
  resetworld();
}

}  // namespace
}  // namespace pondfall
