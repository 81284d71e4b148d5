/*
 * Takes one game from start to end, branching on the input and the screen set in the Session that
 * every public function shares. startsession makes any recording file, starts the platform and
 * goes on to opensession; sessionframe then runs one frame a call until it returns false;
 * endsession closes the game before it stops the platform. Where the platform is already running,
 * opensession and closesession bracket the frames instead.
 */
#include "session/session.h"

#include <string>

#include "session/dump.h"
#include "game/game.h"
#include "physics/world.h"
#include "platform/input.h"
#include "platform/message.h"
#include "platform/startup.h"
#include "platform/window.h"

namespace pondfall {

namespace {

// The game's own pace; a page is paced by the browser's animation frames instead.
constexpr int framerate = 60;

bool makerecording(Session& session) {
  std::string error;
  const Options& o = session.options;
  if (startrecording(session.recording, o.record, o, error)) return true;
  tellplayer(o.record + ": cannot be created: " + error);
  return false;
}

bool startscreen(Screen screen, const char* argv0) {
  return screen == Screen::headless ? startheadless(argv0) : startplatform(argv0);
}

void startsessionsound(Session& session) {
  std::string error;
  session.sound = startspeaker(session.game.speaker, session.options.mute, error);
  // A page without sound says nothing: the page has no sound to speak of.
  if (!session.sound && session.screen != Screen::page) {
    std::fprintf(stderr, "pondfall: %s\n", error.c_str());
  }
}

// Tells opensession whether startsession has already made the file, and closesession whether there
// is one to finish.
bool recording(const Session& session) {
  return session.input == Input::recorded && session.recording.file != nullptr;
}

}  // namespace

int startsession(Session& session, const char* argv0) {
  if (session.input == Input::recorded && !makerecording(session)) return 2;
  if (!startscreen(session.screen, argv0)) return 1;
  const int status = opensession(session);
  // A caller given a nonzero status does not go on to endsession, so the platform started above is
  // stopped here.
  if (status != 0 && session.screen != Screen::page) stopplatform();
  return status;
}

int opensession(Session& session) {
  if (session.input == Input::recorded && !recording(session) && !makerecording(session)) return 2;
  setinputtaking(session.input == Input::recorded ? InputTaking::onceaframe
                                                  : InputTaking::everyquery);
  session.replay.dumps = session.dumps;
  session.replay.drawall = session.screen != Screen::headless;
  if (session.screen == Screen::headless) keeplastframe(wantsscreenshots(session.replay));
  const Options& o = session.options;
  const int rate = session.screen == Screen::page ? 0 : framerate;
  setwindowscale(o.scale);
  if (!startgame(session.game, o.width, o.height, o.ducks, rate)) return 1;
  if (o.quadratic) stepmethod = StepMethod::reference;
  // A scenario plays silently, as a replay is watched for what it shows, not heard; and only
  // where someone is there to listen.
  if (session.input != Input::scenario && session.screen != Screen::headless) {
    startsessionsound(session);
  }
  session.frames = 0;
  return 0;
}

bool sessionframe(Session& session) {
  bool ran = false;
  switch (session.input) {
    case Input::player: ran = playframe(session.game); break;
    case Input::recorded:
      // Under InputTaking::onceaframe this is the frame's one intake, so it has to come before
      // playframe queries the input.
      takeinput();
      ran = playframe(session.game);
      // A pass that ends on Escape adds no frame to the recording.
      if (ran) recordedframe(session.recording);
      break;
    case Input::scenario: ran = replayframe(session.replay, session.game); break;
  }
  // A scenario holding just `frames 3` returns true three times and then false, leaving the count
  // at 3 for the final dump.
  if (ran) ++session.frames;
  return ran;
}

int closesession(Session& session) {
  int status = session.replay.written ? 0 : 1;
  // Printed while the game is still open, since stopgame comes further down.
  if (session.finaldump) printstate(session.dumps, session.frames);
  std::fflush(session.dumps);
  if (session.sound && session.screen != Screen::page) stopspeaker(session.game.speaker);
  if (session.screen != Screen::page) stopgame();
  std::string error;
  if (recording(session) && !stoprecording(session.recording, error)) {
    tellplayer(session.options.record + ": cannot be written: " + error);
    status = 1;
  }
  // Undoes the once-a-frame intake of a recorded session, so that later queries take in events by
  // themselves again.
  setinputtaking(InputTaking::everyquery);
  return status;
}

int endsession(Session& session) {
  const int status = closesession(session);
  if (session.screen != Screen::page) stopplatform();
  return status;
}

}  // namespace pondfall
