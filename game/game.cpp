#include "game/game.h"

#include "game/duckpicture.h"
#include "game/view.h"
#include "physics/world.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/window.h"

namespace pondfall {

namespace {

// The play's sounds, read from the world once the frame's stages are done; M mutes and unmutes.
void hearframe(Play& play) {
  if (keyhit(keym) > 0) setmuted(!soundmuted());
  for (const Cue& cue : listen(play.ear, heldducks(play), play.pond.width)) playcue(cue);
  feedsound();
}

}  // namespace

bool startgame(Play& play, int width, int height, int ducks, int rate) {
  setapptitle("Pondfall!");
  if (!openwindow(width, height, 0, rate, 0)) return false;
  seedrandom(millisecs());
  setautocenteranchor(true);
  startplay(play, width, height, ducks);
  loadduckimage();
  return true;
}

bool escapeheld() { return keydown(keyescape) != 0; }

void runframe(Play& play, Drawing drawing) {
  const bool drawn = drawing == Drawing::shown;
  if (drawn) clearscreen();
  grabrequest(play);
  if (keydown(keyspace) == 0) {
    stepworld(1);
    holdpond(play.pond);
  }
  if (drawn) drawview();
  droprequest(play.dropask, play.ducklimit);
  if (drawn) drawrefusal();
  hearframe(play);
  if (drawn) present(-1);
}

bool playframe(Play& play, Drawing drawing) {
  if (escapeheld()) return false;
  runframe(play, drawing);
  return true;
}

void stopgame() { closewindow(); }

}  // namespace pondfall
