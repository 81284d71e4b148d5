// The player's message boxes in a test: the program takes the path of one without a console or
// the path of one with it, and each box's text lands in a file of `folder`, a line each, read
// back by text(). The environment is put back when it goes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/file.h"

namespace pondfall {

enum class Console { present, none };

class MessageBoxes {
 public:
  MessageBoxes(const std::filesystem::path& folder, Console console) : log(folder / "boxes.txt") {
    std::filesystem::remove(log);
    if (console == Console::none) setvariable("PONDFALL_NO_CONSOLE", "1");
    setvariable("PONDFALL_MESSAGE_LOG", utf8frompath(log).c_str());
  }
  ~MessageBoxes() {
    setvariable("PONDFALL_NO_CONSOLE", nullptr);
    setvariable("PONDFALL_MESSAGE_LOG", nullptr);
  }
  MessageBoxes(const MessageBoxes&) = delete;
  MessageBoxes& operator=(const MessageBoxes&) = delete;

  // Every box's text so far; empty when none was shown.
  std::string text() const {
    std::ifstream in(log, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    return read.str();
  }

 private:
  // Set, or removed for nullptr; on Windows the system's environment too, where SDL reads it.
  static void setvariable(const char* name, const char* value) {
#ifdef _WIN32
    ::_putenv_s(name, value ? value : "");
#else
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
#endif
  }

  std::filesystem::path log;
};

}  // namespace pondfall
