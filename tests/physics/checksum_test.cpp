// The world checksum tells two worlds apart by any bit of their state, and only by that.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tests/physics/scene.h"

namespace pondfall {
namespace {

// One edit to the default world, with the name its test case is listed under. apply is a plain
// function pointer, so the lambdas that fill it capture nothing and reach the world through its
// global tables.
struct Change {
  const char* name;
  void (*apply)();
};

class ChecksumSees : public ::testing::TestWithParam<Change> {
 protected:
  // Runs even when an expectation fails, so an edited world does not carry over into the next
  // test.
  void TearDown() override { resetworld(); }
};

TEST_P(ChecksumSees, EveryChangeOfState) {
  buildscene();
  stepworld(20);
  const std::uint64_t before = worldchecksum();
  EXPECT_EQ(worldchecksum(), before) << "reading it changes nothing";
  // No step comes between the two readings, so a new checksum can come only from the edit itself.
  GetParam().apply();
  EXPECT_NE(worldchecksum(), before);
}

// The scene's slot 6 is the first body point; its first constraint is slot 0.
INSTANTIATE_TEST_SUITE_P(
    Scene, ChecksumSees,
    ::testing::Values(
        Change{"oneUlpOfX", [] { verlets[6]->X = std::nextafter(verlets[6]->X, 1e9f); }},
        Change{"previousY", [] { verlets[6]->OY += 1.0f; }},
        Change{"fricap", [] { verlets[6]->fricap -= 0.1f; }},
        Change{"collided", [] { verlets[6]->Collided ^= 1; }},
        Change{"ghost", [] { verlets[6]->setghost(); }},
        Change{"restLength", [] { constraints[0]->Length += 1.0f; }},
        Change{"otherPointOfAConstraint", [] { constraints[0]->v2 = verlets[20]; }},
        Change{"segmentFriction", [] { polysegs[1]->setfriction(0.5f); }},
        Change{"tableOrder", [] { verlets[6]->remove(); }},
        Change{"anotherPoint", [] { Verlet::Create(1, 1, 0, 1, 0, 0, 0, 0, 0); }},
        Change{"reach", [] { Verlet::Create(1, 1, 100, 1, 0, 0, 0, 0, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Checksum, EveryNotANumberCountsAsTheSame) {
  resetworld();
  auto p = Verlet::Create(0, 0, 1, 1, 1, 1, 0, 0, 0);
  p->X = std::numeric_limits<float>::quiet_NaN();
  const std::uint64_t quiet = worldchecksum();
  // Negating flips the sign bit, and the signalling value below has different fraction bits, so
  // hashing the raw bits would tell these NaNs apart.
  p->X = -std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(worldchecksum(), quiet);
  p->X = std::numeric_limits<float>::signaling_NaN();
  EXPECT_EQ(worldchecksum(), quiet);
  // An ordinary number in the same field must leave the value the NaNs share.
  p->X = 0.0f;
  EXPECT_NE(worldchecksum(), quiet);
  p->X = -0.0f;
  EXPECT_NE(worldchecksum(), quiet) << "signed zeros are told apart";
  resetworld();
}

}  // namespace
}  // namespace pondfall
