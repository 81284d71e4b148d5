// The replay runner on the headless game: a scenario read as pondfall-replay reads it, run a
// frame at a time, its dumps printed into a file of the test's own.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "session/replay.h"
#include "tests/game/gamefixture.h"

namespace pondfall {

inline void writetext(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string textof(std::FILE* file) {
  std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
  std::rewind(file);
  text.resize(std::fread(text.data(), 1, text.size(), file));
  // Back to the end for the dumps still to come: C wants a seek between a read and a write on
  // one stream, and Windows' runtime drops the write without it.
  std::fseek(file, 0, SEEK_END);
  return text;
}

inline const CommandLine replayline{"pondfall-replay", {Option::size, Option::ducks}, "SCENARIO"};

class Replayed : public RunningGame {
 protected:
  void TearDown() override {
    if (dumps) std::fclose(dumps);
    RunningGame::TearDown();
  }

  // A fresh replay of `text`, printing into a file of its own.
  void read(const std::string& text) {
    std::string error;
    ASSERT_TRUE(tryread(text, {}, error)) << error;
  }

  // The same with the options of a command line before the scenario's name; false, with the
  // line pondfall-replay would print, when the scenario is refused.
  bool tryread(const std::string& text, const std::vector<const char*>& options,
               std::string& error) {
    if (dumps) std::fclose(dumps);
    dumps = nullptr;
    replay = Replay{};
    writetext(folder / "scenario.txt", text);
    std::vector<const char*> argv{"pondfall-replay"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back("scenario.txt");
    Options pond;
    if (!readreplay("scenario.txt", "scenario.txt", replayline, static_cast<int>(argv.size()),
                    argv.data(), replay, pond, error)) {
      return false;
    }
    dumps = std::tmpfile();
    if (dumps == nullptr) {
      error = "no temporary file for the dumps";
      return false;
    }
    replay.dumps = dumps;
    return true;
  }

  // The first line of every dump printed so far.
  std::vector<std::string> dumpheads() {
    std::vector<std::string> heads;
    std::size_t at = 0;
    const std::string text = textof(dumps);
    while ((at = text.find("frame ", at)) != std::string::npos) {
      const std::size_t end = text.find('\n', at);
      heads.push_back(text.substr(at, end - at));
      at = end;
    }
    return heads;
  }

  Replay replay;
  std::FILE* dumps = nullptr;
};

}  // namespace pondfall
