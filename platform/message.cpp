#include "platform/message.h"

#include <SDL.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <cstdio>
#include <string_view>

#include "platform/file.h"
#include "platform/internal.h"

namespace pondfall {

namespace {

// A windowed program started from Explorer has neither a console nor a standard error handle;
// one started from a console attached to it before main (windows/console.cpp).
bool hasconsole() {
  const char* forced = SDL_getenv("PONDFALL_NO_CONSOLE");
  if (forced && std::string_view(forced) == "1") return false;
#ifdef _WIN32
  const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
  return ::GetConsoleWindow() != nullptr || (error != nullptr && error != INVALID_HANDLE_VALUE);
#else
  return true;
#endif
}

// The box waits for the player; a test keeps its text instead.
void showbox(const std::string& line) {
  if (const char* log = SDL_getenv("PONDFALL_MESSAGE_LOG")) {
    std::string error;
    const OpenFile file = openforappending(log, error);
    if (file) std::fprintf(file.get(), "%s\n", line.c_str());
    return;
  }
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, apptitle(), line.c_str(), activewindow());
}

}  // namespace

void tellplayer(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  if (!hasconsole()) showbox(line);
}

}  // namespace pondfall
