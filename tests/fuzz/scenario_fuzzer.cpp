// Fuzzes the replay tool's scenario parser, and one input in sixteen through readscenario from
// a file first, as the tool reads it. Beyond crashes, it holds the parser to its header: a
// refusal leaves no commands and one printable line "line N: reason"; an acceptance gives
// commands in file order with arguments in range, each of which writes back as a line that
// reads as the same command.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "tests/fuzz/memoryfile.h"
#include "session/scenario.h"

namespace pondfall::fuzz {
namespace {

MemoryFile scenariofile;

bool oneprintableline(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char ch) { return ch >= 32 && ch < 127; });
}

bool refusedwell(const std::vector<Command>& commands, const std::string& error) {
  return commands.empty() && error.starts_with("line ") && oneprintableline(error);
}

bool argumentsinrange(const Command& c) {
  switch (c.kind) {
    case Command::press:
    case Command::release:
    case Command::tap:
      return c.button ? c.key == mouseleft || c.key == mouseright
                      : c.key == keya || c.key == keyr || c.key == keyv || c.key == keyspace ||
                          c.key == keyescape;
    case Command::touch:
      return c.slot >= 0 && c.slot < maxtouches &&
             (c.phase != TouchPhase::up || (c.x == 0 && c.y == 0));
    case Command::frames:
      return c.count >= 0;
    case Command::screenshot:
    case Command::snapshot:
    case Command::restore:
      return !c.file.empty() && c.file.find('\n') == std::string::npos;
    default:
      return true;
  }
}

// What a recording or a scenario writer writes reads back as the same command, its file name
// (quoted where it needs it) included.
bool writesback(const Command& c) {
  std::vector<Command> again;
  std::string error;
  if (!parsescenario(scenarioline(c), again, error) || again.size() != 1) return false;
  const Command& a = again.front();
  return a.kind == c.kind && a.x == c.x && a.y == c.y && a.key == c.key &&
         a.button == c.button && a.count == c.count && a.slot == c.slot && a.phase == c.phase &&
         a.file == c.file;
}

bool acceptedwell(const std::vector<Command>& commands, std::string_view text) {
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  int previous = 0;
  for (const Command& c : commands) {
    if (c.line <= previous || c.line > lines || !argumentsinrange(c) || !writesback(c)) {
      return false;
    }
    previous = c.line;
  }
  return true;
}

}  // namespace
}  // namespace pondfall::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pondfall::fuzz::scenariofile = pondfall::fuzz::makememoryfile("fuzz-scenario.txt");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pondfall;
  using namespace pondfall::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (throughfile(data, size)) {
    fill(scenariofile, data, size);
    std::string read;
    if (!readscenario(scenariofile.path, read, error) || read != text) std::abort();
  }
  std::vector<Command> commands;
  const bool accepted = parsescenario(text, commands, error);
  if (accepted ? !acceptedwell(commands, text) : !refusedwell(commands, error)) std::abort();
  return 0;
}
