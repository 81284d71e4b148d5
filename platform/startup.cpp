// Process start-up: the program's own folder becomes the working directory, then SDL starts,
// with a display or headless.
#include "platform/startup.h"

#include <SDL.h>
#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/file.h"
#include "platform/message.h"
#include "platform/window.h"

namespace pondfall {

namespace {

// SDL finds the program's folder from the running executable itself; the path the program was
// started by is the fallback.
std::string programfolder(const char* argv0) {
  if (char* base = SDL_GetBasePath()) {
    std::string folder = base;
    SDL_free(base);
    return folder;
  }
  const std::string path = argv0 ? argv0 : "";
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

#ifdef _WIN32
// Windows' UTF-16 text as UTF-8.
std::string utf8of(const wchar_t* text) {
  const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string out(bytes > 0 ? bytes - 1 : 0, '\0');
  if (bytes > 1) ::WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), bytes, nullptr, nullptr);
  return out;
}

// The command line split as the C runtime splits it for argv, but in every letter.
std::vector<std::string> programarguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!wide) return {argv, argv + argc};
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) words.push_back(utf8of(wide[i]));
  ::LocalFree(wide);
  return words;
}
#else
std::vector<std::string> programarguments(int argc, char** argv) { return {argv, argv + argc}; }
#endif

}  // namespace

Arguments::Arguments(int argc, char** argv) : words(programarguments(argc, argv)) {
  for (const std::string& word : words) pointers.push_back(word.c_str());
  pointers.push_back(nullptr);
}

bool startplatform(const char* argv0) {
  const std::string folder = programfolder(argv0);
  std::error_code failed;
  std::filesystem::current_path(pathfromutf8(folder), failed);
  if (failed) {
    tellplayer(folder + ": cannot make it the working directory: " + failed.message());
    return false;
  }
  // Close requests are only recorded, so SDL must not turn Ctrl-C into one: the default
  // signal handling then still ends the program.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    tellplayer(std::string("cannot start the video system: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool startheadless(const char* argv0) {
  // SDL reads the driver when it starts and the renderer when the window opens, so both are
  // chosen first, over whatever the environment says.
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_setenv("SDL_RENDER_DRIVER", "software", 1);
  if (!startplatform(argv0)) return false;
  usevirtualclock(0);
  return true;
}

void stopplatform() {
  closewindow();
  SDL_Quit();
}

}  // namespace pondfall
