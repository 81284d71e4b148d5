// pondfall-replay: runs the real game headless on a virtual clock, fed by a scenario of input
// events and frame counts, and prints the world's state where the scenario asks.
//
//   pondfall-replay [--size WxH] [--ducks N] [--quadratic] SCENARIO    (- reads standard input)
//
// --size and --ducks are the game's; a recording made by `pondfall --record` names the pond it
// was made in, and replays in it unless these options say otherwise. --quadratic steps the world
// with the reference method, which must print the very same states.
// Exit status: 0 done; 1 the game could not start or a screenshot could not be written;
// 2 bad arguments or a refused scenario (one line on stderr: for a scenario, file, line and
// reason).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/dump.h"
#include "game/game.h"
#include "game/options.h"
#include "game/record.h"
#include "game/scenario.h"
#include "platform/image.h"
#include "platform/startup.h"
#include "platform/window.h"

namespace pondfall {
namespace {

// Runs the commands in order; input events queue up until the next frame's first query.
// Returns false when a screenshot could not be written (the rest still runs).
bool run(const std::vector<Command>& commands) {
  int frame = 0;
  bool ended = false;
  bool written = true;
  for (const Command& c : commands) {
    switch (c.kind) {
      case Command::frames:
        for (int k = 0; k < c.count && !ended; ++k) {
          ended = escapeheld();
          if (!ended) {
            runframe();
            ++frame;
          }
        }
        break;
      case Command::dump: printstate(stdout, frame); break;
      case Command::screenshot: {
        const Pixels& shot = lastpresented();
        written = savepng(c.file, shot.width, shot.height, shot.rgba.data()) && written;
        break;
      }
      default: injectinput(c); break;
    }
  }
  std::fflush(stdout);
  return written;
}

// Screenshot paths are the user's, relative to where the tool was started; the game moves the
// working directory to the program's folder, so they are made absolute first.
void anchorpaths(std::vector<Command>& commands) {
  for (Command& c : commands) {
    if (c.kind == Command::screenshot) c.file = std::filesystem::absolute(c.file).string();
  }
}

bool wantsscreenshots(const std::vector<Command>& commands) {
  for (const Command& c : commands)
    if (c.kind == Command::screenshot) return true;
  return false;
}

}  // namespace
}  // namespace pondfall

int main(int argc, char** argv) {
  using namespace pondfall;
  const CommandLine line{
      "pondfall-replay", {Option::size, Option::ducks, Option::quadratic}, "SCENARIO"};
  Options given;
  if (!readoptions(line, argc, argv, given)) return 2;
  const std::string& path = given.operand;
  const std::string name = path == "-" ? "<stdin>" : path;
  std::string text, error;
  std::vector<Command> commands;
  Options options;
  if (!readscenario(path, text, error) || !parsescenario(text, commands, error) ||
      !readrecordedpond(text, options, error)) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
    return 2;
  }
  // The recorded pond, then what the command line gives on top of it.
  parseoptions(line, argc, argv, options, error);
  anchorpaths(commands);

  if (!startheadless(argv[0])) return 1;
  keeplastframe(wantsscreenshots(commands));
  if (!startgame(options.width, options.height, options.ducks)) {
    stopplatform();
    return 1;
  }
  if (options.quadratic) stepmethod = StepMethod::reference;
  const bool written = run(commands);
  stopgame();
  stopplatform();
  return written ? 0 : 1;
}
