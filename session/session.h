// A session: one run of the game from start to end, whichever way it runs. Where its input
// comes from and where its frames are shown are the only differences:
//
//   input     player     the live game: every input query takes in the pending events
//             recorded   the same, written as a scenario; input is taken in once a frame
//                        (session/record.h says why)
//             scenario   a scenario's events and frames, injected (session/replay.h)
//   screen    window     a window on the display, present paced to 60 frames a second
//             headless   no display, a virtual clock; only the frames a screenshot saves are
//                        drawn
//             page       a web page's canvas, paced by the browser's animation frames
//
//   Session session;                                 // a program's whole run
//   session.input = ...; session.options = ...;
//   if (const int status = startsession(session, argv[0])) return status;
//   while (sessionframe(session)) {}
//   return endsession(session);
#pragma once

#include <cstdio>

#include "session/options.h"
#include "game/game.h"
#include "session/record.h"
#include "session/replay.h"

namespace pondfall {

enum class Input { player, recorded, scenario };
enum class Screen { window, headless, page };

struct Session {
  Input input = Input::player;
  Screen screen = Screen::window;
  // The pond and its limit, --scale, --mute, --quadratic, --record's file.
  Options options;
  Replay replay;              // a scenario's commands, read before the session starts
  bool finaldump = false;     // print the state at the end, after the last frame
  std::FILE* dumps = stdout;  // where the scenario's dumps and the final one go
  // Under way.
  Game game;
  Recording recording;
  int frames = 0;             // frames run
  bool sound = false;         // whether the sound was started
};

// A program's start: the recording's file first, so that a relative path is taken from where
// the program was started and a file that cannot be created stops it before anything else;
// then the platform for the screen (which makes the program's folder the working directory);
// then opensession. 0 when the session runs; else the exit status, after one line on stderr:
// 2 for a recording that cannot be created, 1 when the platform or the window cannot start.
int startsession(Session& session, const char* argv0);

// The session on a platform already started: the recording's file (unless startsession made
// it), the choice of how input is taken in, the game in its window (scaled as the options say),
// the step method and, in a window or a page but for a scenario, the sound. 0 when the session
// runs, else the exit status as startsession gives it. A sound that cannot start is no failure:
// the game plays silently, saying so in one line (but in a page).
int opensession(Session& session);

// One pass of the loop: a frame, or false when Escape was held before it or a scenario has run
// its last command.
bool sessionframe(Session& session);

// Ends what opensession started: prints the final dump if asked, closes the game (but in a page,
// whose canvas keeps the last frame) and the recording. 0, or 1 after one line on stderr for a
// recording that could not be written or a screenshot that was not.
int closesession(Session& session);

// closesession, then stops the platform (but in a page).
int endsession(Session& session);

}  // namespace pondfall
