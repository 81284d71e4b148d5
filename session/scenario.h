// Scenario files for pondfall-replay: plain text, one command a line, '#' comments.
//
//   move X Y | press KEY | release KEY | tap KEY | click | blur | focus
//   touch SLOT down X Y | touch SLOT move X Y | touch SLOT up
//   frames N | dump | screenshot FILE | snapshot FILE | restore FILE
//
// KEY is one of A, R, V, SPACE, ESCAPE, MOUSE1 (the left button), MOUSE2 (the right button).
// SLOT names a finger, 0 to maxtouches - 1. `snapshot FILE` writes the game as it is then
// (session/gamesnapshot.h); `restore FILE` puts such a file back, read with the scenario, and
// before the first frame gives the replay its pond. A FILE with a space is given in double
// quotes, "my shots/a.png"; inside them \" is a quote and every other backslash is itself, so
// C:\shots\a.png reads as written.
// A scenario with any bad line is refused whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"

namespace pondfall {

struct Command {
  enum Kind {
    move, press, release, tap, click, blur, focus, touch, frames, dump, screenshot, snapshot, restore
  };
  Kind kind = dump;
  int line = 0;        // where it stands in the file, from 1
  int x = 0, y = 0;    // move, touch (down, move)
  int slot = 0;        // touch
  TouchPhase phase = TouchPhase::down;  // touch
  int key = 0;         // press, release, tap: a key code, or the button number when button
  bool button = false;
  int count = 0;       // frames
  std::string file;    // screenshot, snapshot, restore
};

// Parses a whole scenario. On the first bad line returns false with `error` set to
// "line N: reason" and `commands` left empty.
bool parsescenario(std::string_view text, std::vector<Command>& commands, std::string& error);

// The comment that names the pond a recording was made in, "# pondfall --size WxH --ducks N":
// the first among the comments and blank lines a scenario opens with. True, with the words
// after "pondfall" and the comment's line number, when there is one.
bool findpondcomment(std::string_view text, std::vector<std::string>& words, int& line);

// One command as the scenario line (without its line end) that parsescenario reads back as it,
// its file name in quotes where it needs them; empty for a key or button that scenarios have no
// name for.
std::string scenarioline(const Command& c);

// The name scenarios give a key (or, with button, a mouse button), or nullptr when none.
const char* keyname(int key, bool button);

// Reads a scenario file, or standard input for "-". Refuses what is not a readable regular
// file or pipe, and anything larger than maxscenariobytes, with `error` naming the reason.
inline constexpr std::size_t maxscenariobytes = 16u << 20;
bool readscenario(const std::string& path, std::string& text, std::string& error);

}  // namespace pondfall
