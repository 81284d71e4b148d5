// The command lines of the game and its tools. Every program takes the pond's size and duck
// limit; each also names the options of its own and the operand it needs, if any. Values are
// read whole and checked against their ranges; anything else is refused with one line.
//
//   const CommandLine line{"pondfall", {Option::size, Option::ducks}};
//   Options options;
//   if (!readoptions(line, argc, argv, options)) return 2;
#pragma once

#include <string>
#include <vector>

#include "game/game.h"

namespace pondfall {

enum class Option {
  size,       // --size WxH: the window's width and height
  ducks,      // --ducks N: the duck limit
  quadratic,  // --quadratic: the reference step method
  record,     // --record FILE: the game's session, written as a scenario
  frames,     // --frames N: the soak's frames of the game
  steps,      // --steps M: the soak's steps of the wide pond
  only,       // --only game|wide: the soak's one run
  mute,       // --mute: the game starts muted
  scale,      // --scale N: the window's pixels shown N x N screen pixels each
};

// Window sizes the game accepts.
inline constexpr int minwidth = 320;
inline constexpr int minheight = 240;
inline constexpr int maxwidth = 3840;
inline constexpr int maxheight = 2160;
// Whole factors of the window's size on the screen that --scale accepts.
inline constexpr int maxscale = 4;

// What a command line gave, the defaults where it was silent.
struct Options {
  int width = defaultwidth;
  int height = defaultheight;
  int ducks = defaultducks;
  bool quadratic = false;
  bool mute = false;
  int scale = 0;         // 0: the display's own
  std::string record;    // the game's recording file; empty when not recording
  int frames = 1000000;  // the soak's
  int steps = 20000;     // the soak's
  std::string only;      // the soak's: "game", "wide", or empty for both runs
  std::string operand;   // the replay's scenario
};

// What a program takes: its name (for messages), its options in the order its usage lists
// them, and the name of the one operand it needs, or none.
struct CommandLine {
  const char* program;
  std::vector<Option> options;
  const char* operand = nullptr;
};

// "usage: PROGRAM [--size WxH] ... OPERAND".
std::string usage(const CommandLine& line);

// Reads argv[1] to argv[argc - 1]. An option the program does not take, an option given twice,
// a missing or bad value, and a missing or extra operand make it return false with `error`
// saying which. "-" alone is an operand; other words starting with '-' are options.
bool parseoptions(const CommandLine& line, int argc, const char* const* argv, Options& options,
                  std::string& error);

// parseoptions, telling the player "PROGRAM: ERROR (USAGE)" when it fails (platform/message.h).
bool readoptions(const CommandLine& line, int argc, const char* const* argv, Options& options);

}  // namespace pondfall
