/*
 * Turns a live session's input events and frames into scenario lines. Events come in through the
 * watchinput callback and join a buffer at once, while frames are only counted; the count becomes
 * a line just before the next event or flush, which keeps everything in the order it happened.
 * startrecording comes first, recordedframe after each frame, and stoprecording ends it. A write
 * error does not stop the session: the first one is kept and reported at the end.
 */
#include "session/record.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "session/scenario.h"
#include "platform/file.h"
#include "platform/input.h"
#include "platform/window.h"

namespace pondfall {

namespace {

void noteerror(Recording& recording) {
  if (recording.error.empty()) recording.error = std::strerror(errno);
}

void writeline(Recording& recording, const std::string& line) {
  recording.lines += line;
  recording.lines += '\n';
}

// Joins a run of frames into one line: three frames and then a key give a line for 3 frames, then
// the press. At zero it writes nothing, so events of the same pass follow each other directly.
void writeframes(Recording& recording) {
  if (recording.unwritten == 0) return;
  Command frames;
  frames.kind = Command::frames;
  frames.count = recording.unwritten;
  writeline(recording, scenarioline(frames));
  recording.unwritten = 0;
}

void flush(Recording& recording) {
  writeframes(recording);
  const std::string& lines = recording.lines;
  if (std::fwrite(lines.data(), 1, lines.size(), recording.file) != lines.size() ||
      std::fflush(recording.file) != 0) {
    noteerror(recording);
  }
  // Emptied even when the write failed, so the buffer does not grow and no line is sent twice.
  recording.lines.clear();
  recording.flushed = millisecs();
}

Command commandof(const InputEvent& event) {
  Command c;
  switch (event.kind) {
    case InputEvent::key:
    case InputEvent::button:
      c.kind = event.down ? Command::press : Command::release;
      c.key = event.code;
      c.button = event.kind == InputEvent::button;
      break;
    case InputEvent::pointer:
      c.kind = Command::move;
      c.x = event.x;
      c.y = event.y;
      break;
    case InputEvent::focus:
      c.kind = event.down ? Command::focus : Command::blur;
      break;
    case InputEvent::touch:
      c.kind = Command::touch;
      c.slot = event.code;
      c.phase = event.phase;
      c.x = event.x;
      c.y = event.y;
      break;
  }
  return c;
}

// A key or button that scenarios have no name for is one the game does not read, or M, which
// only mutes: nothing the world or the picture depends on.
void writeevent(Recording& recording, const InputEvent& event) {
  const std::string line = scenarioline(commandof(event));
  // Returns before writeframes, so an event that is not written does not split the count of frames
  // either.
  if (line.empty()) return;
  writeframes(recording);
  writeline(recording, line);
}

// The pond's comment holds exactly the game's own pond options.
const CommandLine recordedpond{"pondfall", {Option::size, Option::ducks}};

}  // namespace

bool readrecordedpond(std::string_view scenario, Options& options, std::string& error) {
  std::vector<std::string> words;
  int line = 0;
  if (!findpondcomment(scenario, words, line)) return true;
  // The program's name fills argv[0], which parseoptions skips. The other pointers lead into
  // `words`, which must stay unchanged until the parse is done.
  std::vector<const char*> argv{recordedpond.program};
  for (const std::string& w : words) argv.push_back(w.c_str());
  if (parseoptions(recordedpond, static_cast<int>(argv.size()), argv.data(), options, error)) {
    return true;
  }
  error = "line " + std::to_string(line) + ": the recorded pond: " + error;
  return false;
}

bool startrecording(Recording& recording, const std::string& path, const Options& options,
                    std::string& error) {
  // Binary, so that a recording is the same bytes on every system.
  OpenFile file = openforwriting(path, error);
  if (!file) return false;
  recording = Recording{};
  recording.file = file.release();
  recording.flushed = millisecs();
  writeline(recording, "# A session recorded by pondfall --record; pondfall-replay replays it.");
  writeline(recording, "# pondfall --size " + std::to_string(options.width) + "x" +
                           std::to_string(options.height) + " --ducks " +
                           std::to_string(options.ducks));
  watchinput([&recording](const InputEvent& event) { writeevent(recording, event); });
  return true;
}

void recordedframe(Recording& recording) {
  ++recording.unwritten;
  if (millisecs() - recording.flushed >= 1000) flush(recording);
}

bool stoprecording(Recording& recording, std::string& error) {
  // Input is let go first, so no event can land behind the dump. The remaining frames must be
  // written before it, or the dump would show an earlier state.
  watchinput(nullptr);
  writeframes(recording);
  Command dump;
  dump.kind = Command::dump;
  writeline(recording, scenarioline(dump));
  flush(recording);
  if (std::fclose(recording.file) != 0) noteerror(recording);
  recording.file = nullptr;
  error = recording.error;
  return error.empty();
}

}  // namespace pondfall
