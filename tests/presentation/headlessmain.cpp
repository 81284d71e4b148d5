// Entry for the tests that draw or read input: SDL's dummy video driver, so no display is
// needed, and the virtual clock, so presenting a frame never sleeps. The platform starts once
// per process, after the test list has been read.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/startup.h"
#include "platform/window.h"

namespace {

class Headless : public ::testing::Environment {
 public:
  explicit Headless(const char* argv0) : argv0_(argv0) {}
  void SetUp() override {
    ASSERT_TRUE(pondfall::startplatform(argv0_));
    pondfall::usevirtualclock(0);
  }
  void TearDown() override { pondfall::stopplatform(); }

 private:
  const char* argv0_;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new Headless(argv[0]));
  return RUN_ALL_TESTS();
}
