// Recording a live session as a scenario that pondfall-replay replays exactly.
//
// A replay injects a frame's events before the frame, and the frame's first query takes them
// all in. So a recorded session takes input in once a frame, at the start of each pass of the
// loop (the session chooses this when it starts, see session/session.h): every query of a pass
// sees one state, and the events of a pass, written before the frames that follow them, reach
// the same frames in the replay. The live game keeps the rule of taking events in at every
// query. Keys and buttons the game does not read, M (it only mutes) and auto-repeat are not
// written; a focus change is, since it forgets every key and button.
//
// The recording's first lines are comments: what it is, and the pond it was made in as the
// game's options ("# pondfall --size 800x600 --ducks 25"), which pondfall-replay reads back so
// that the recording alone replays as it was played.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "session/options.h"

namespace pondfall {

// Lines wait in `lines` until a flush writes them all, so the file only ever ends after a
// whole line: a session killed between flushes leaves no line cut short, which could still
// read as a command, with another number.
struct Recording {
  std::FILE* file = nullptr;
  std::string lines;          // written since the latest flush
  int unwritten = 0;          // frames run since the last line written
  std::uint32_t flushed = 0;  // the clock at the latest flush
  std::string error;          // the first write that failed; empty while all went well
};

// Creates (or empties) the file at `path`, writes the pond of `options` into it and starts
// writing every event taken in. The recording watches input from where it stands, so it must
// stay there until stoprecording. False, with the reason in `error` and nothing started, when
// the file cannot be created.
bool startrecording(Recording& recording, const std::string& path, const Options& options,
                    std::string& error);

// After each frame run: counts it; at least once a second of the clock, the file is brought up
// to the frame just run and flushed, so that a session killed midway replays up to there.
void recordedframe(Recording& recording);

// Appends `dump`, closes the file and stops watching input. False, with the reason in `error`,
// when anything could not be written.
bool stoprecording(Recording& recording, std::string& error);

// The pond a recording was made in: its "# pondfall ..." comment, if it has one among the
// comments and blank lines it opens with, read into `options`. False, with "line N: reason" in
// `error`, when that comment is not a pond the game accepts.
bool readrecordedpond(std::string_view scenario, Options& options, std::string& error);

}  // namespace pondfall
