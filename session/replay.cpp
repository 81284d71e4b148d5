#include "session/replay.h"

#include <set>

#include "session/dump.h"
#include "game/game.h"
#include "session/record.h"
#include "platform/image.h"
#include "platform/window.h"

namespace pondfall {

namespace {

// "NAME: line N: FILE: reason" for a restore command's file.
std::string restoreerror(const std::string& name, const Command& c, const std::string& error) {
  return name + ": line " + std::to_string(c.line) + ": " + error;
}

// A snapshot restores into a pond of its own size only: the walls and the world box are the
// window's.
bool pondfits(const GameSnapshot& s, const Command& c, const Options& options, std::string& error) {
  const Pond& pond = s.play.pond;
  if (pond.width == options.width && pond.height == options.height) return true;
  error = c.file + ": made in a " + std::to_string(pond.width) + "x" + std::to_string(pond.height) +
          " pond, not " + std::to_string(options.width) + "x" + std::to_string(options.height);
  return false;
}

// The restore command before the first frame, which gives the replay its pond, or null.
const Command* leadingrestore(const Replay& replay) {
  for (const Command& c : replay.commands) {
    if (c.kind == Command::restore) return &c;
    if (c.kind == Command::frames && c.count > 0) return nullptr;
  }
  return nullptr;
}

// Every file the restore commands name, read and checked now, so that a bad one stops the
// replay before any frame runs. None is kept: each is read again when its line runs, so that
// memory stays that of one snapshot however many lines restore.
bool checkrestores(const std::string& name, const Replay& replay, const Options& options,
                   std::string& error) {
  std::set<std::string> checked;
  for (const Command& c : replay.commands) {
    if (c.kind != Command::restore || !checked.insert(c.file).second) continue;
    GameSnapshot s;
    if (!readgamefile(c.file, s, error) || !pondfits(s, c, options, error)) {
      error = restoreerror(name, c, error);
      return false;
    }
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
  if (const Command* first = leadingrestore(replay)) {
    GameSnapshot s;
    if (!readgamefile(first->file, s, error)) {
      error = restoreerror(name, *first, error);
      return false;
    }
    pond.width = s.play.pond.width;
    pond.height = s.play.pond.height;
    pond.ducks = s.play.ducklimit;
  }
  parseoptions(line, argc, argv, pond, error);
  // A limit given on the command line outweighs every restored snapshot's too.
  Options given;
  given.ducks = 0;
  parseoptions(line, argc, argv, given, error);
  replay.ducklimit = given.ducks;
  replay.name = name;
  options = pond;
  return checkrestores(name, replay, options, error);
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

// The file read again at its line. Should it have changed since the scenario was read and be
// refused now, the replay ends there, as a failure.
void restore(Replay& replay, const Command& c, Game& game) {
  GameSnapshot s;
  std::string error;
  Options pond;
  pond.width = game.play.pond.width;
  pond.height = game.play.pond.height;
  if (!readgamefile(c.file, s, error) || !pondfits(s, c, pond, error)) {
    std::fprintf(stderr, "%s\n", restoreerror(replay.name, c, error).c_str());
    replay.written = false;
    replay.next = replay.commands.size();
    return;
  }
  if (replay.ducklimit > 0) setducklimit(s.play, replay.ducklimit);
  restoregame(s, game);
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
    case Command::restore: restore(replay, c, game); break;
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
