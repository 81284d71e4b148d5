// Runs the platform tests headless: on SDL's dummy video driver and its software renderer,
// which gives the same pixels on every machine, with or without a display.
#include <gtest/gtest.h>

#include "platform/startup.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (!pondfall::startheadless(argv[0])) return 1;
  const int result = RUN_ALL_TESTS();
  pondfall::stopplatform();
  return result;
}
