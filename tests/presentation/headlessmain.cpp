// Entry for the tests that draw or read input: the platform starts headless (no display needed,
// presenting a frame never sleeps), once per process, after the test list has been read.
#include <gtest/gtest.h>

#include "platform/startup.h"

namespace {

class Headless : public ::testing::Environment {
 public:
  explicit Headless(const char* argv0) : argv0_(argv0) {}
  void SetUp() override { ASSERT_TRUE(pondfall::startheadless(argv0_)); }
  void TearDown() override { pondfall::stopplatform(); }

 private:
  const char* argv0_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new Headless(argv[0]));
  return RUN_ALL_TESTS();
}
