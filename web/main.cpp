// Pondfall in a web page: the desktop game's session, its frames run by the browser's animation
// frames.
//
// The page (index.html) turns the address's options into the game's command line
// (?size=1280x720&ducks=100 gives --size 1280x720 --ducks 100, ?record gives --record FILE,
// ?mute gives --mute)
// and fetches the picture, and a scenario for ?replay=FILE, into the in-memory file system
// first. Three ways to run:
//   play     the game, with sound, until Escape is held;
//   record   the same, writing the session as `pondfall --record` does;
//   replay   a scenario's events and frames, as pondfall-replay runs them, in real time and
//            silent.
// Each ends by handing the page the dumps (and the recording) through pageended.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/grab.h"
#include "session/options.h"
#include "session/scenario.h"
#include "session/session.h"
#include "physics/verlet.h"
#include "platform/input.h"
#include "platform/pacing.h"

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

struct Page {
  Session session;
  double due = 0;  // when the next frame is due (framedue), in the browser's milliseconds
  // Where the dumps are printed: memory (open_memstream) that the page is handed at the end.
  char* dumpstext = nullptr;
  std::size_t dumpssize = 0;
};
Page page;

// The recording read back, to hand to the page. False when it cannot be read back, after a
// line naming the file and the reason in the page's messages (what the game prints on
// standard error): the game's end and its dumps are shown all the same.
bool readrecording(std::string& text) {
  std::string error;
  const std::string& file = page.session.options.record;
  if (readscenario(file, text, error)) return true;
  std::fprintf(stderr, "%s: cannot be read: %s\n", file.c_str(), error.c_str());
  return false;
}

void end() {
  emscripten_cancel_main_loop();
  Session& session = page.session;
  const bool written = closesession(session) == 0;
  std::fclose(session.dumps);
  const std::string dumps(page.dumpstext, page.dumpssize);
  std::free(page.dumpstext);
  std::string recording;
  const bool recorded = session.input == Input::recorded && written && readrecording(recording);
  pageended(dumps.c_str(), recorded ? recording.c_str() : nullptr);
}

// The browser calls this once per animation frame.
void tick() {
  if (!framedue(page.due, emscripten_get_now())) return;
  if (!sessionframe(page.session)) end();
}

const CommandLine playline{"pondfall",
                           {Option::size, Option::ducks, Option::record, Option::mute}};
const CommandLine replayline{"pondfall", {Option::size, Option::ducks}, "SCENARIO"};

// The command line the page made from its address: the mode (play or replay), then the pond's
// options and either the recording's file or the name of the scenario to replay.
bool readpage(int argc, char** argv, Session& session, std::string& error) {
  const bool replay = argc > 1 && std::string(argv[1]) == "replay";
  const CommandLine& line = replay ? replayline : playline;
  if (!parseoptions(line, argc - 1, argv + 1, session.options, error)) return false;
  session.screen = Screen::page;
  if (!replay) {
    session.input = session.options.record.empty() ? Input::player : Input::recorded;
    session.finaldump = true;
    return true;
  }
  session.input = Input::scenario;
  // Screenshots have no file to go to in a page: they are left out.
  session.replay.screenshots = false;
  return readreplay(scenariofile, session.options.operand, line, argc - 1, argv + 1,
                    session.replay, session.options, error);
}

}  // namespace
}  // namespace pondfall

// How many frames have run: the browser tests wait on it.
extern "C" EMSCRIPTEN_KEEPALIVE int pondfallframes() { return pondfall::page.session.frames; }

// The page's buttons press and release keys through SDL's queue, as the keyboard does, so the
// game takes them, and a recording records them, as those keys.
extern "C" EMSCRIPTEN_KEEPALIVE void pondfallkey(int key, int down) {
  pondfall::injectkey(key, down != 0);
}

// Where the game has the pointer, in pond pixels: the browser tests check the page's scaling.
extern "C" EMSCRIPTEN_KEEPALIVE int pondfallpointerx() { return pondfall::pointerx(); }
extern "C" EMSCRIPTEN_KEEPALIVE int pondfallpointery() { return pondfall::pointery(); }

// What the game has of the finger in `slot`, for a browser test that says where a finger it put
// down was taken in: 0 whether it is down, 1 and 2 where it came down, 3 the slot of the point
// its hand holds (-1 for none).
extern "C" EMSCRIPTEN_KEEPALIVE int pondfallfinger(int slot, int what) {
  using namespace pondfall;
  switch (what) {
    case 0: return touchdown(slot);
    case 1: return touchpressx(slot);
    case 2: return touchpressy(slot);
    default: {
      const Verlet* p = touchedpoint(page.session.game.play.hands, slot);
      return p ? p->index : -1;
    }
  }
}

// The page's mute button, as M does; returns 1 when now muted.
extern "C" EMSCRIPTEN_KEEPALIVE int pondfalltogglemute() {
  pondfall::Speaker& speaker = pondfall::page.session.game.speaker;
  pondfall::setmuted(speaker, !pondfall::soundmuted(speaker));
  return pondfall::soundmuted(speaker) ? 1 : 0;
}
extern "C" EMSCRIPTEN_KEEPALIVE int pondfallmuted() {
  return pondfall::soundmuted(pondfall::page.session.game.speaker) ? 1 : 0;
}

// The loudest sample of the latest frame's sound, 0 to 1: the page's level.
extern "C" EMSCRIPTEN_KEEPALIVE float pondfallsoundlevel() {
  return pondfall::soundlevel(pondfall::page.session.game.speaker);
}

int main(int argc, char** argv) {
  using namespace pondfall;
  Session& session = page.session;
  std::string error;
  if (!readpage(argc, argv, session, error)) {
    pageerror(error.c_str());
    return 2;
  }
  session.dumps = open_memstream(&page.dumpstext, &page.dumpssize);
  if (const int status = startsession(session, argv[0])) {
    pageerror("the game cannot start: see the browser's console");
    return status;
  }
  page.due = emscripten_get_now();
  pagestarted();
  emscripten_set_main_loop(tick, 0, true);
  return 0;
}
