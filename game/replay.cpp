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

bool wantsscreenshots(const Replay& replay) {
  for (const Command& c : replay.commands) {
    if (c.kind == Command::screenshot) return true;
  }
  return false;
}

namespace {

bool escapepress(const Command& c) {
  return (c.kind == Command::press || c.kind == Command::tap) && !c.button && c.key == keyescape;
}

// Whether a screenshot may save the frame about to run: one among the commands that run before
// the next frame. A press of Escape there may end the frames, and a screenshot after that saves
// this frame too, so then any screenshot still to come counts.
bool screenshotfollows(const Replay& replay) {
  if (replay.framesleft > 0) return false;  // the next frame follows at once
  bool mayescape = false;
  for (std::size_t i = replay.next; i < replay.commands.size(); ++i) {
    const Command& c = replay.commands[i];
    if (c.kind == Command::screenshot) return true;
    if (escapepress(c)) mayescape = true;
    if (c.kind == Command::frames && c.count > 0 && !mayescape) return false;
  }
  return false;
}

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

void injectpress(const Command& c, bool down) {
  if (c.button) injectbutton(c.key, down);
  else injectkey(c.key, down);
}

}  // namespace

bool replayframe(Replay& replay, Game& game) {
  for (;;) {
    if (replay.framesleft > 0 && !replay.escaped) {
      --replay.framesleft;
      const bool drawn = replay.drawall || (replay.screenshots && screenshotfollows(replay));
      replay.escaped = !playframe(game, drawn ? Drawing::shown : Drawing::skipped);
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

bool injectinput(const Command& c) {
  switch (c.kind) {
    case Command::move: injectpointer(c.x, c.y); return true;
    case Command::press: injectpress(c, true); return true;
    case Command::release: injectpress(c, false); return true;
    case Command::tap: injectpress(c, true); injectpress(c, false); return true;
    case Command::click: injectbutton(mouseleft, true); injectbutton(mouseleft, false); return true;
    case Command::blur: injectfocus(false); return true;
    case Command::focus: injectfocus(true); return true;
    case Command::touch: injecttouch(c.slot, c.phase, c.x, c.y); return true;
    case Command::frames:
    case Command::dump:
    case Command::screenshot: return false;
  }
  return false;
}

}  // namespace pondfall
