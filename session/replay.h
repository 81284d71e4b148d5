// Running a scenario in the game: pondfall-replay runs it whole, the web page one frame per
// animation frame, both through the session (session/session.h), so that they print the very same
// dumps.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "session/options.h"
#include "game/game.h"
#include "session/gamesnapshot.h"
#include "session/scenario.h"

namespace pondfall {

struct Replay {
  std::vector<Command> commands;
  std::FILE* dumps = stdout;  // where `dump` prints the state
  // false where there is no file to write them to: screenshots and snapshots are left out
  bool screenshots = true;
  std::string name;  // the scenario's, for the lines its restores refuse
  int ducklimit = 0;  // the command line's --ducks, over every restored snapshot's; 0: none
  // Every frame drawn, where the replay is watched; else only the frames a screenshot saves.
  bool drawall = false;
  // Where the run stands.
  std::size_t next = 0;  // the command to run next
  int framesleft = 0;    // of the `frames` command under way
  int frame = 0;         // frames run
  bool escaped = false;  // Escape was held before a frame: no frame runs from then on
  bool written = true;   // every screenshot and snapshot so far was written, every restore read
};

// Reads the scenario in `file` into `replay` and checks the game snapshot of each restore
// command (each is read again when its line runs); the pond it was recorded in, or that of the
// snapshot it restores before its first frame, into `options`, then the options of the command
// line (argv[1] to argv[argc - 1], already checked) on top of it: what the command line gives
// outweighs the recording, and its --ducks the limit of every snapshot restored. False, with
// "NAME: reason" in `error` ("NAME: line N: FILE: reason" for a snapshot), for a scenario that
// cannot be read or is refused, and for a snapshot made in a pond of another size.
bool readreplay(const std::string& file, const std::string& name, const CommandLine& line, int argc,
                const char* const* argv, Replay& replay, Options& options, std::string& error);

// Whether any command is a screenshot: only then is a presented frame kept to save.
bool wantsscreenshots(const Replay& replay);

// Runs the commands up to and including the next frame, and that frame. Input events queue up
// until the frame's first query. Escape held before a frame ends the frames for good, while
// dumps and screenshots go on. A restore whose file is refused when its line runs (it changed
// since it was checked) ends the replay there, with one line on stderr and `written` false.
// False, after the last command, when no frame is left to run.
bool replayframe(Replay& replay, Game& game);

// Queues the window-system events of an input command (move, press, release, tap, click, blur,
// focus, touch) as if the user had made them; the next input query takes them in. False,
// queuing nothing, for the other commands.
bool injectinput(const Command& c);

}  // namespace pondfall
