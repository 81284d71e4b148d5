// pondfall-replay: runs the real game headless on a virtual clock, fed by a scenario of input
// events and frame counts, and prints the world's state where the scenario asks.
//
//   pondfall-replay [--size WxH] [--ducks N] [--quadratic] SCENARIO    (- reads standard input)
//
// --size and --ducks are the game's; a recording made by `pondfall --record` names the pond it
// was made in, and replays in it unless these options say otherwise. --quadratic steps the world
// with the reference method, which must print the very same states. Only the frames that a
// screenshot saves are drawn: nothing else of a frame depends on its drawing.
// Exit status: 0 done; 1 the game could not start or a screenshot could not be written;
// 2 bad arguments or a refused scenario (one line on stderr: for a scenario, file, line and
// reason).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "session/options.h"
#include "session/session.h"
#include "platform/file.h"
#include "platform/startup.h"

namespace {

// Screenshot, snapshot and restore paths are the user's, relative to where the tool was
// started; the game moves the working directory to the program's folder, so they are made
// absolute first, in UTF-8 both ways whatever the system's encoding of names.
void anchorpaths(std::vector<pondfall::Command>& commands) {
  using namespace pondfall;
  for (Command& c : commands) {
    if (c.kind != Command::screenshot && c.kind != Command::snapshot && c.kind != Command::restore) {
      continue;
    }
    c.file = utf8frompath(std::filesystem::absolute(pathfromutf8(c.file)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace pondfall;
  const CommandLine line{
      "pondfall-replay", {Option::size, Option::ducks, Option::quadratic}, "SCENARIO"};
  const Arguments arguments(argc, argv);
  Options given;
  if (!readoptions(line, arguments.count(), arguments.values(), given)) return 2;
  const std::string& path = given.operand;
  Session session;
  session.input = Input::scenario;
  session.screen = Screen::headless;
  std::string error;
  if (!readreplay(path, path == "-" ? "<stdin>" : path, line, arguments.count(), arguments.values(),
                  session.replay, session.options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  anchorpaths(session.replay.commands);
  if (const int status = startsession(session, arguments.values()[0])) return status;
  while (sessionframe(session)) {}
  return endsession(session);
}
