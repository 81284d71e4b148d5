#include "game/record.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>
#include <algorithm>

#include "game/game.h"
#include "game/scenario.h"
#include "platform/input.h"
#include "platform/window.h"

namespace pondfall {

namespace {

// Lines wait in `lines` until a flush writes them all, so the file only ever ends after a
// whole line: a session killed between flushes leaves no line cut short, which could still read
// as a command, with another number.
struct Recording {
  std::FILE* file = nullptr;
  std::string lines;          // written since the latest flush
  int unwritten = 0;          // frames run since the last line written
  std::uint32_t flushed = 0;  // the clock at the latest flush
  std::string error;          // the first write that failed; empty while all went well
};
Recording recording;

void noteerror() {
  if (recording.error.empty()) recording.error = std::strerror(errno);
}

void writeline(const std::string& line) {
  recording.lines += line;
  recording.lines += '\n';
}

void writeframes() {
  if (recording.unwritten == 0) return;
  Command frames;
  frames.kind = Command::frames;
  frames.count = recording.unwritten;
  writeline(scenarioline(frames));
  recording.unwritten = 0;
}

void flush() {
  writeframes();
  const std::string& lines = recording.lines;
  if (std::fwrite(lines.data(), 1, lines.size(), recording.file) != lines.size() ||
      std::fflush(recording.file) != 0) {
    noteerror();
  }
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

// A key or button that scenarios have no name for is one the game does not read.
void writeevent(const InputEvent& event) {
  const std::string line = scenarioline(commandof(event));
  if (line.empty()) return;
  writeframes();
  writeline(line);
}

// The line that names the pond, and what it holds: exactly the game's own pond options.
constexpr std::string_view pondline = "# pondfall ";
const CommandLine recordedpond{"pondfall", {Option::size, Option::ducks}};

}  // namespace

bool readrecordedpond(std::string_view scenario, Options& options, std::string& error) {
  int number = 0;
  while (!scenario.empty() && scenario.front() == '#') {
    ++number;
    const std::size_t end = std::min(scenario.find('\n'), scenario.size());
    std::string_view line = scenario.substr(0, end);
    scenario.remove_prefix(std::min(end + 1, scenario.size()));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.starts_with(pondline)) continue;
    std::vector<std::string> words{"pondfall"};
    for (std::string_view rest = line.substr(pondline.size()); !rest.empty();) {
      const std::size_t space = std::min(rest.find(' '), rest.size());
      if (space > 0) words.emplace_back(rest.substr(0, space));
      rest.remove_prefix(std::min(space + 1, rest.size()));
    }
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    if (parseoptions(recordedpond, static_cast<int>(argv.size()), argv.data(), options, error)) {
      return true;
    }
    error = "line " + std::to_string(number) + ": the recorded pond: " + error;
    return false;
  }
  return true;
}

bool startrecording(const std::string& path, const Options& options, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  recording = Recording{};
  recording.file = file;
  recording.flushed = millisecs();
  writeline("# A session recorded by pondfall --record; pondfall-replay replays it.");
  writeline(std::string(pondline) + "--size " + std::to_string(options.width) + "x" +
            std::to_string(options.height) + " --ducks " + std::to_string(options.ducks));
  takeinputperframe(true);
  watchinput(writeevent);
  return true;
}

bool recordframe() {
  takeinput();
  if (!playframe()) return false;
  ++recording.unwritten;
  if (millisecs() - recording.flushed >= 1000) flush();
  return true;
}

int recordgame() {
  int frames = 0;
  while (recordframe()) ++frames;
  return frames;
}

bool stoprecording(std::string& error) {
  watchinput(nullptr);
  takeinputperframe(false);
  writeframes();
  Command dump;
  dump.kind = Command::dump;
  writeline(scenarioline(dump));
  flush();
  if (std::fclose(recording.file) != 0) noteerror();
  recording.file = nullptr;
  error = recording.error;
  return error.empty();
}

}  // namespace pondfall
