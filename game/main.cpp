// Pondfall: drop ducks into a pond. Click or press A to drop one at the pointer, hold Space to
// pause, hold V to see the point masses, hold Escape to quit.
//
//   pondfall [--size WxH] [--ducks N]
//
// Exit status: 0 after Escape; 1 the platform or the window could not start; 2 bad arguments
// (one line on stderr).
#include "game/game.h"
#include "game/options.h"
#include "platform/startup.h"

int main(int argc, char** argv) {
  using namespace pondfall;
  const CommandLine line{"pondfall", {Option::size, Option::ducks}};
  Options options;
  if (!readoptions(line, argc, argv, options)) return 2;
  // The platform first: it makes the program's folder the working directory, where
  // "duck.png" is found.
  if (!startplatform(argv[0])) return 1;
  // Without a window there is nothing to play: end with status 1 after the platform's message.
  if (!startgame(options.width, options.height, options.ducks)) {
    stopplatform();
    return 1;
  }
  rungame();
  stopgame();
  stopplatform();
  return 0;
}
