// pondfall-pilesteps: the native side of bench/npmspeed.js. Builds a pond of the game's ducks
// with the game's own code, as the commands on standard input say, and times steps of it, so
// that the same world can be stepped here and through the npm package in turns.
//
//   pond W H     a new world: the game's pond of W x H (buildpond)
//   duck X Y     the game's duck with its corner at (X, Y) (makeduck)
//   step N       N steps; prints the checksum
//   save         keeps the world as it is now
//   time N       back to the kept world, then N steps timed; prints microseconds a step and
//                the checksum
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <iostream>
#include <string>

#include "game/duck.h"
#include "game/pond.h"
#include "physics/physics.h"

namespace {

using namespace pondfall;

void printchecksum() { std::printf("%016" PRIx64 "\n", worldchecksum()); }

void timesteps(const WorldSnapshot& kept, int n) {
  restoresnapshot(kept);
  const auto start = std::chrono::steady_clock::now();
  stepworld(n);
  const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
  std::printf("%.2f ", spent.count() / n);
  printchecksum();
}

}  // namespace

int main() {
  WorldSnapshot kept;
  std::string command;
  while (std::cin >> command) {
    int a = 0, b = 0;
    if (command == "pond" && std::cin >> a >> b) {
      resetworld();
      duckcount = firstduckgroup;
      buildpond(a, b);
    } else if (command == "duck" && std::cin >> a >> b) {
      makeduck(a, b);
    } else if (command == "step" && std::cin >> a) {
      stepworld(a);
      printchecksum();
    } else if (command == "save") {
      savesnapshot(kept);
    } else if (command == "time" && std::cin >> a && a > 0) {
      timesteps(kept, a);
    } else {
      std::fprintf(stderr, "pondfall-pilesteps: bad command \"%s\"\n", command.c_str());
      return 2;
    }
    std::fflush(stdout);
  }
  return 0;
}
