// Pondfall in a web page: the desktop game's frame, run by the browser's animation frames.
//
// The page (index.html) turns the address's options into the game's command line
// (?size=1280x720&ducks=100 gives --size 1280x720 --ducks 100, ?record gives --record FILE)
// and fetches the picture, and a scenario for ?replay=FILE, into the in-memory file system
// first. Three ways to run:
//   play     the game, until Escape is held;
//   record   the same, writing the session as `pondfall --record` does;
//   replay   a scenario's events and frames, as pondfall-replay runs them, in real time.
// Each ends by handing the page the dumps (and the recording) through pageended.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/dump.h"
#include "game/game.h"
#include "game/options.h"
#include "game/record.h"
#include "game/replay.h"
#include "game/scenario.h"
#include "platform/input.h"
#include "platform/startup.h"
#include "web/pacing.h"

// What the page is told: the game cannot start, has started, has ended (index.html defines
// these on Module).
EM_JS(void, pageerror, (const char* line), { Module.pageError(UTF8ToString(line)); });
EM_JS(void, pagestarted, (), { Module.pageStarted(); });
EM_JS(void, pageended, (const char* dumps, const char* recording), {
  Module.pageEnded(UTF8ToString(dumps), recording ? UTF8ToString(recording) : null);
});

namespace pondfall {
namespace {

// Where the page puts a fetched scenario.
constexpr const char* scenariofile = "/scenario.txt";

enum class Mode { play, record, replay };

struct Page {
  Mode mode = Mode::play;
  int frames = 0;         // frames run
  double due = 0;         // when the next frame is due (framedue), in the browser's milliseconds
  std::string recording;  // the file being recorded, in the page's file system
  Replay replay;          // the scenario a replay runs
  // Where the dumps are printed: memory (open_memstream) that the page is handed at the end.
  std::FILE* dumps = nullptr;
  char* dumpstext = nullptr;
  std::size_t dumpssize = 0;
};
Page page;

// One pass of the loop in each mode; false once it has ended.
bool frame() {
  switch (page.mode) {
    case Mode::play: return playframe();
    case Mode::record: return recordframe();
    case Mode::replay: return replayframe(page.replay);
  }
  return false;
}

// The recording finished and read back, to hand to the page. False when it cannot be written or
// read back, after a line naming the file and the reason in the page's messages (what the game
// prints on standard error): the game's end and its dumps are shown all the same.
bool finishrecording(std::string& text) {
  std::string error;
  if (!stoprecording(error)) {
    std::fprintf(stderr, "%s: cannot be written: %s\n", page.recording.c_str(), error.c_str());
    return false;
  }
  if (!readscenario(page.recording, text, error)) {
    std::fprintf(stderr, "%s: cannot be read: %s\n", page.recording.c_str(), error.c_str());
    return false;
  }
  return true;
}

void end() {
  emscripten_cancel_main_loop();
  // The canvas keeps the last frame: the window stays open until the page goes.
  if (page.mode != Mode::replay) printstate(page.dumps, page.frames);
  std::fclose(page.dumps);
  const std::string dumps(page.dumpstext, page.dumpssize);
  std::free(page.dumpstext);
  std::string recording;
  const bool recorded = page.mode == Mode::record && finishrecording(recording);
  pageended(dumps.c_str(), recorded ? recording.c_str() : nullptr);
}

// The browser calls this once per animation frame.
void tick() {
  if (!framedue(page.due, emscripten_get_now())) return;
  if (frame()) {
    ++page.frames;
  } else {
    end();
  }
}

const CommandLine playline{"pondfall", {Option::size, Option::ducks, Option::record}};
const CommandLine replayline{"pondfall", {Option::size, Option::ducks}, "SCENARIO"};

// The command line the page made from its address: the mode (play or replay), then the pond's
// options and either the recording's file or the name of the scenario to replay.
bool readpage(int argc, char** argv, Options& options, std::string& error) {
  const bool replay = argc > 1 && std::string(argv[1]) == "replay";
  const CommandLine& line = replay ? replayline : playline;
  if (!parseoptions(line, argc - 1, argv + 1, options, error)) return false;
  if (!replay) {
    page.mode = options.record.empty() ? Mode::play : Mode::record;
    page.recording = options.record;
    return true;
  }
  page.mode = Mode::replay;
  // Screenshots have no file to go to in a page: they are left out.
  page.replay.screenshots = false;
  return readreplay(scenariofile, options.operand, line, argc - 1, argv + 1, page.replay, options,
                    error);
}

}  // namespace
}  // namespace pondfall

// How many frames have run: the browser tests wait on it.
extern "C" EMSCRIPTEN_KEEPALIVE int pondfallframes() { return pondfall::page.frames; }

// The page's buttons press and release keys through SDL's queue, as the keyboard does, so the
// game takes them, and a recording records them, as those keys.
extern "C" EMSCRIPTEN_KEEPALIVE void pondfallkey(int key, int down) {
  pondfall::injectkey(key, down != 0);
}

// Where the game has the pointer, in pond pixels: the browser tests check the page's scaling.
extern "C" EMSCRIPTEN_KEEPALIVE int pondfallpointerx() { return pondfall::pointerx(); }
extern "C" EMSCRIPTEN_KEEPALIVE int pondfallpointery() { return pondfall::pointery(); }

int main(int argc, char** argv) {
  using namespace pondfall;
  Options options;
  std::string error;
  if (!readpage(argc, argv, options, error)) {
    pageerror(error.c_str());
    return 2;
  }
  if (page.mode == Mode::record && !startrecording(page.recording, options, error)) {
    pageerror(("the recording cannot be made: " + error).c_str());
    return 2;
  }
  if (!startplatform(argv[0]) || !startgame(options.width, options.height, options.ducks)) {
    pageerror("the game cannot start: see the browser's console");
    return 1;
  }
  page.dumps = open_memstream(&page.dumpstext, &page.dumpssize);
  page.replay.dumps = page.dumps;
  page.due = emscripten_get_now();
  pagestarted();
  emscripten_set_main_loop(tick, 0, true);
  return 0;
}
