// Pondfall: drop ducks into a pond. Click or press A to drop one at the pointer, hold the right
// button over a duck to grab and fling it, hold Space to pause, hold V to see the point masses,
// hold Escape to quit. On a touchscreen a finger on water drops a duck, one on a duck grabs it.
//
//   pondfall [--size WxH] [--ducks N] [--record FILE]
//
// --size opens a W x H window with the pond along its edges; --ducks sets how many ducks may be
// dropped. --record FILE writes the session to FILE as it runs, as a scenario that
// pondfall-replay replays exactly, and prints the dump of the final state on standard output at
// the end.
// Exit status: 0 after Escape; 1 no window, or the recording could not be written; 2 bad
// arguments or a recording file that cannot be created (one line on stderr).
#include <cstdio>
#include <string>

#include "game/dump.h"
#include "game/game.h"
#include "game/options.h"
#include "game/record.h"
#include "platform/startup.h"

namespace {

// The frame loop, recorded or not; a recorded one ends by printing the final state.
void play(bool recorded) {
  if (!recorded) {
    pondfall::rungame();
    return;
  }
  const int frames = pondfall::recordgame();
  pondfall::printstate(stdout, frames);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pondfall;
  const CommandLine line{"pondfall", {Option::size, Option::ducks, Option::record}};
  Options options;
  if (!readoptions(line, argc, argv, options)) return 2;
  const bool recorded = !options.record.empty();
  // The file is created before the platform moves the working directory, so a relative path is
  // taken from where the program was started, and before the window opens, so that a file that
  // cannot be created stops the program before anything is played.
  std::string error;
  if (recorded && !startrecording(options.record, options, error)) {
    std::fprintf(stderr, "%s: cannot be created: %s\n", options.record.c_str(), error.c_str());
    return 2;
  }
  // The platform first: it makes the program's folder the working directory, where
  // "duck.png" is found.
  if (!startplatform(argv[0])) return 1;
  // Without a window there is nothing to play: end with status 1 after the platform's message.
  if (!startgame(options.width, options.height, options.ducks)) {
    stopplatform();
    return 1;
  }
  play(recorded);
  stopgame();
  stopplatform();
  if (recorded && !stoprecording(error)) {
    std::fprintf(stderr, "%s: cannot be written: %s\n", options.record.c_str(), error.c_str());
    return 1;
  }
  return 0;
}
