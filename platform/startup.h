// Process start-up and shut-down of the platform layer.
#pragma once

#include <string>
#include <vector>

namespace pondfall {

// The program's arguments as UTF-8, like every name and text of the programs: on Windows read
// from the command line as the system keeps it, in UTF-16, so that any letter arrives whatever
// the code page; elsewhere argv as it is.
//
//   const Arguments arguments(argc, argv);
//   parseoptions(line, arguments.count(), arguments.values(), options, error);
class Arguments {
 public:
  Arguments(int argc, char** argv);
  Arguments(const Arguments&) = delete;
  Arguments& operator=(const Arguments&) = delete;
  int count() const { return static_cast<int>(words.size()); }
  // As argv: count() words, then a null pointer.
  const char* const* values() const { return pointers.data(); }

 private:
  std::vector<std::string> words;
  std::vector<const char*> pointers;
};

// Makes the folder that holds the program the working directory and starts SDL's video and
// events. Returns false, after one line on stderr, when that cannot be done.
bool startplatform(const char* argv0);
// The same without a display, for scripted runs, tests and benchmarks: SDL's dummy video
// driver with its software renderer, which draws the same pixels on every machine, and the
// virtual clock from 0, so that present's pacing never waits.
bool startheadless(const char* argv0);
// Closes the window and stops SDL.
void stopplatform();

}  // namespace pondfall
