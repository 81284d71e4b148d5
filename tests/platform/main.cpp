// Runs the platform tests on SDL's dummy video driver: its renderer is SDL's own software
// renderer, which gives the same pixels on every machine, with or without a display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/startup.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (!pondfall::startplatform(argv[0])) return 1;
  const int result = RUN_ALL_TESTS();
  pondfall::stopplatform();
  return result;
}
