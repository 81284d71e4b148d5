// The world steps to bit-identical states on every compiler and optimisation level: each
// build of the test suite checks the same recorded checksum.
#include <gtest/gtest.h>

#include "tests/physics/scene.h"

namespace pondfall {
namespace {

class Determinism : public ::testing::TestWithParam<RecordedScene> {
 protected:
  void TearDown() override { resetworld(); }
};

TEST_P(Determinism, TheSceneEndsInTheRecordedState) {
  buildscene(GetParam().narrowregion);
  stepworld(scenesteps);
  EXPECT_EQ(worldchecksum(), GetParam().checksum) << std::hex << "checksum 0x" << worldchecksum();
}

INSTANTIATE_TEST_SUITE_P(Scenes, Determinism, ::testing::ValuesIn(recordedscenes),
                         [](const auto& info) { return std::string(info.param.name); });

// The snapshot fixture's checksum, reached without a snapshot: what a restored fixture must
// reach on every processor is what the world itself does.
TEST(Stepping, TheSnapshotSceneEndsInItsRecordedState) {
  buildsnapshotscene();
  stepworld(scenesteps - snapshotat);
  EXPECT_EQ(worldchecksum(), snapshotchecksum) << std::hex << "checksum 0x" << worldchecksum();
  resetworld();
}

TEST(Stepping, InBatchesOrOneByOneIsTheSame) {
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
