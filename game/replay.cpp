#include "game/replay.h"

#include "game/dump.h"
#include "game/game.h"
#include "game/record.h"
#include "platform/image.h"
#include "platform/window.h"

namespace pondfall {

namespace {

// Each restore command's snapshot, read now, so that a bad file stops the replay before it runs.
bool readrestores(const std::string& name, Replay& replay, std::string& error) {
  replay.restores.clear();
  for (const Command& c : replay.commands) {
    if (c.kind != Command::restore) continue;
    replay.restores.emplace_back();
    if (!readgamefile(c.file, replay.restores.back(), error)) {
      error = name + ": line " + std::to_string(c.line) + ": " + error;
      return false;
    }
  }
  return true;
}

// The snapshot restored before the first frame, which gives the replay its pond, or null.
const GameSnapshot* leadingrestore(const Replay& replay) {
  for (const Command& c : replay.commands) {
    if (c.kind == Command::restore) return &replay.restores.front();
    if (c.kind == Command::frames && c.count > 0) return nullptr;
  }
  return nullptr;
}

// A snapshot restores into a pond of its own size only: the walls and the world box are the
// window's.
bool pondsfit(const std::string& name, const Replay& replay, const Options& options,
              std::string& error) {
  std::size_t n = 0;
  for (const Command& c : replay.commands) {
    if (c.kind != Command::restore) continue;
    const Pond& pond = replay.restores[n++].play.pond;
    if (pond.width == options.width && pond.height == options.height) continue;
    error = name + ": line " + std::to_string(c.line) + ": " + c.file + ": made in a " +
            std::to_string(pond.width) + "x" + std::to_string(pond.height) + " pond, not " +
            std::to_string(options.width) + "x" + std::to_string(options.height);
    return false;
  }
  return true;
}

}  // namespace

bool readreplay(const std::string& file, const std::string& name, const CommandLine& line, int argc,
                const char* const* argv, Replay& replay, Options& options, std::string& error) {
  Options pond;  // the recorded pond or the restored one, then the command line over it
  std::string text;
  if (!readscenario(file, text, error) || !parsescenario(text, replay.commands, error) ||
      !readrecordedpond(text, pond, error)) {
    error = name + ": " + error;
    return false;
  }
  if (!readrestores(name, replay, error)) return false;
  if (const GameSnapshot* first = leadingrestore(replay)) {
    pond.width = first->play.pond.width;
    pond.height = first->play.pond.height;
    pond.ducks = first->play.ducklimit;
  }
  parseoptions(line, argc, argv, pond, error);
  options = pond;
  return pondsfit(name, replay, options, error);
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

void writesnapshot(Replay& replay, const Command& c, const Game& game) {
  GameSnapshot snapshot;
  savegame(snapshot, game.play);
  std::string error;
  if (writegamefile(c.file, snapshot, error)) return;
  std::fprintf(stderr, "%s\n", error.c_str());
  replay.written = false;
}

void runcommand(Replay& replay, const Command& c, Game& game) {
  switch (c.kind) {
    case Command::frames: replay.framesleft = c.count; break;
    case Command::dump: printstate(replay.dumps, replay.frame); break;
    case Command::screenshot:
      if (replay.screenshots) {
        const Pixels& shot = lastpresented();
        replay.written = savepng(c.file, shot.width, shot.height, shot.rgba.data()) && replay.written;
      }
      break;
    case Command::snapshot:
      if (replay.screenshots) writesnapshot(replay, c, game);
      break;
    case Command::restore: restoregame(replay.restores[replay.restored++], game); break;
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
    runcommand(replay, replay.commands[replay.next++], game);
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
    case Command::screenshot:
    case Command::snapshot:
    case Command::restore: return false;
  }
  return false;
}

}  // namespace pondfall
