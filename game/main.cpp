// Pondfall: drop ducks into a pond. Click or press A to drop one at the pointer, hold the right
// button over a duck to grab and fling it, hold Space to pause, hold V to see the point masses,
// press M to mute or unmute, hold Escape to quit. On a touchscreen a finger on water drops a
// duck, one on a duck grabs it.
//
//   pondfall [--size WxH] [--ducks N] [--scale N] [--record FILE] [--mute]
//
// --size opens a W x H window with the pond along its edges; --ducks sets how many ducks may be
// dropped; --scale shows each of the window's pixels as N x N pixels of the screen (1 to 4; by
// default the display's own scale, on Windows); --mute starts with the sound off. Without a
// sound device the game plays silently, saying so in one line on stderr. --record FILE writes
// the session to FILE as it runs, as a scenario that pondfall-replay replays exactly, and
// prints the dump of the final state on standard output at the end.
// Exit status: 0 after Escape; 1 no window, or the recording could not be written; 2 bad
// arguments or a recording file that cannot be created. Each failure is one line on stderr, and
// in a message box too where there is no console (platform/message.h), as is a duck.png that
// cannot be read.
#include "session/options.h"
#include "session/session.h"
#include "platform/startup.h"
#include "platform/window.h"

int main(int argc, char** argv) {
  using namespace pondfall;
  const CommandLine line{
      "pondfall", {Option::size, Option::ducks, Option::scale, Option::record, Option::mute}};
  setapptitle(gametitle);  // before anything can go wrong: the title of the player's messages
  const Arguments arguments(argc, argv);
  Session session;
  if (!readoptions(line, arguments.count(), arguments.values(), session.options)) return 2;
  const bool recorded = !session.options.record.empty();
  session.input = recorded ? Input::recorded : Input::player;
  session.finaldump = recorded;
  if (const int status = startsession(session, arguments.values()[0])) return status;
  while (sessionframe(session)) {}
  return endsession(session);
}
