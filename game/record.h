// Recording a live session as a scenario that pondfall-replay replays exactly.
//
// Without recording, every input query takes in the pending window-system events, so in a live
// game an event can be taken in by any query of a frame: the Escape test, the grab, Space, V,
// the drop request's counts or the pointer. A replay injects a frame's events before the frame,
// and its first query takes them all in. So while recording, the game takes in the pending
// events once, at the start of each pass of the frame loop (before the Escape test), and every
// query of that pass sees that one state; an event that arrives during a frame waits for the
// next. What each taking-in took in is written as it is taken: the events of a pass, then
// `frames N` for the frames that run before the next events. Replayed, the same events reach
// the same frames and are taken in before the same queries, so the replay is exact by
// construction. Keys and buttons the game does not read, M (it only mutes), and auto-repeat
// (which changes nothing) are not written; a focus change is, since it forgets every key and button.
//
// The recording's first lines are comments: what it is, and the pond it was made in as the
// game's options ("# pondfall --size 800x600 --ducks 25"), which pondfall-replay reads back so
// that the recording alone replays as it was played.
//
//   if (!startrecording(path, options, error)) ...   // before the window opens: its first events count
//   startgame();
//   const int frames = recordgame();        // until Escape, like rungame
//   printstate(stdout, frames);
//   stopgame();
//   if (!stoprecording(error)) ...          // appends `dump`
#pragma once

#include <string>
#include <string_view>

#include "game/options.h"

namespace pondfall {

// Creates (or empties) the file at path, writes the pond of `options` into it, and starts taking
// input once a frame and writing what is taken in. False, with the reason in `error` and nothing
// started, when the file cannot be created.
bool startrecording(const std::string& path, const Options& options, std::string& error);

// The pond a recording was made in: reads its "# pondfall ..." line, if it has one among the
// comments it opens with, into `options`. False, with "line N: reason" in `error`, when that line
// is not a pond the game accepts.
bool readrecordedpond(std::string_view scenario, Options& options, std::string& error);

// One pass of the recorded frame loop: takes in the pending input, then runs one frame unless
// Escape is held. False when Escape ended the loop. At least once a second of the clock, the
// file is brought up to the frame just run and flushed, so that a session killed midway leaves
// a file that replays up to there.
bool recordframe();

// Passes until Escape is held; returns the number of frames run.
int recordgame();

// Appends `dump`, closes the file and puts input back to being taken in by every query. False,
// with the reason in `error`, when anything could not be written.
bool stoprecording(std::string& error);

}  // namespace pondfall
