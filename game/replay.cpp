#include "game/replay.h"

#include "game/dump.h"
#include "game/game.h"
#include "game/record.h"
#include "platform/image.h"
#include "platform/window.h"

namespace pondfall {

bool readreplay(const std::string& file, const std::string& name, const CommandLine& line, int argc,
                const char* const* argv, Replay& replay, Options& options, std::string& error) {
  Options pond;  // the recorded pond, then the command line over it
  std::string text;
  if (!readscenario(file, text, error) || !parsescenario(text, replay.commands, error) ||
      !readrecordedpond(text, pond, error)) {
    error = name + ": " + error;
    return false;
  }
  parseoptions(line, argc, argv, pond, error);
  options = pond;
  return true;
}

namespace {

void runcommand(Replay& replay, const Command& c) {
  switch (c.kind) {
    case Command::frames: replay.framesleft = c.count; break;
    case Command::dump: printstate(replay.dumps, replay.frame); break;
    case Command::screenshot:
      if (replay.screenshots) {
        const Pixels& shot = lastpresented();
        replay.written = savepng(c.file, shot.width, shot.height, shot.rgba.data()) && replay.written;
      }
      break;
    default: injectinput(c); break;
  }
}

}  // namespace

bool replayframe(Replay& replay) {
  for (;;) {
    if (replay.framesleft > 0 && !replay.escaped) {
      --replay.framesleft;
      replay.escaped = !playframe();
      if (!replay.escaped) {
        ++replay.frame;
        return true;
      }
    }
    replay.framesleft = 0;
    if (replay.next == replay.commands.size()) return false;
    runcommand(replay, replay.commands[replay.next++]);
  }
}

}  // namespace pondfall
