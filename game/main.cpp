// Pondfall: drop ducks into a pond. Click or press A to drop one at the pointer, hold the right
// button over a duck to grab and fling it, hold Space to pause, hold V to see the point masses,
// hold Escape to quit.
//
//   pondfall [--record FILE]
//
// --record FILE writes the session to FILE as it runs, as a scenario that pondfall-replay
// replays exactly, and prints the dump of the final state on standard output at the end.
// Exit status: 0 done; 1 no window, or the recording could not be written; 2 bad arguments or a
// recording file that cannot be created.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/dump.h"
#include "game/game.h"
#include "game/record.h"
#include "platform/startup.h"

namespace {

// No arguments, or "--record FILE"; false after the usage line otherwise.
bool readarguments(int argc, char** argv, const char*& recordfile) {
  recordfile = nullptr;
  if (argc == 1) return true;
  if (argc == 3 && std::strcmp(argv[1], "--record") == 0) {
    recordfile = argv[2];
    return true;
  }
  std::fprintf(stderr, "usage: pondfall [--record FILE]\n");
  return false;
}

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
  const char* recordfile = nullptr;
  if (!readarguments(argc, argv, recordfile)) return 2;
  // The file is created before the platform moves the working directory, so a relative path is
  // taken from where the program was started, and before the window opens, so that a file that
  // cannot be created stops the program before anything is played.
  std::string error;
  if (recordfile && !pondfall::startrecording(recordfile, error)) {
    std::fprintf(stderr, "%s: cannot be created: %s\n", recordfile, error.c_str());
    return 2;
  }
  // The platform first: it makes the program's folder the working directory, where
  // "duck.png" is found.
  if (!pondfall::startplatform(argv[0])) return 1;
  // Without a window there is nothing to play: end with status 1 after the platform's message.
  if (!pondfall::startgame()) {
    pondfall::stopplatform();
    return 1;
  }
  play(recordfile != nullptr);
  pondfall::stopgame();
  pondfall::stopplatform();
  if (recordfile && !pondfall::stoprecording(error)) {
    std::fprintf(stderr, "%s: cannot be written: %s\n", recordfile, error.c_str());
    return 1;
  }
  return 0;
}
