#include "game/game.h"

#include "game/duck.h"
#include "game/duckpicture.h"
#include "game/view.h"
#include "physics/world.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/window.h"
#include "presentation/camera.h"
#include "presentation/sprites.h"

namespace pondfall {

namespace {

// The play's sounds, read from the world once the frame's stages are done; M mutes and unmutes.
void hearframe(Game& game) {
  Play& play = game.play;
  if (keyhit(keym) > 0) setmuted(game.speaker, !soundmuted(game.speaker));
  for (const Cue& cue : listen(play.ear, heldducks(play.hands), play.pond.width)) playcue(game.speaker, cue);
  feedsound(game.speaker);
}

void forwardframe(Game& game, bool drawn) {
  Play& play = game.play;
  beginframe(game.history, *game.world, play);
  if (drawn) clearscreen();
  const Pulls pulls = grabrequest(play.hands, play.pond, play.dropask);
  const bool stepped = keydown(keyspace) == 0;
  movestage(play, stepped);
  if (drawn) drawview();
  droprequest(play.dropask, play.ducklimit);
  if (drawn) drawrefusal();
  hearframe(game);
  keepframe(game.history, *game.world, play, pulls, stepped);
  if (drawn) present(-1);
}

// Presses while rewinding are read and dropped, so that none drops or takes a duck once R is
// let go; a button or finger still down then holds only what the state put back held.
void droppresses() {
  keyhit(keya);
  mousehit(mouseleft);
  mousehit(mouseright);
  for (int slot = 0; slot < maxtouches; ++slot) touchhit(slot);
}

// Silent: the ear comes back with the state, so the next forward frame hears only itself.
void rewoundframe(Game& game, bool drawn) {
  beginframe(game.history, *game.world, game.play);
  droppresses();
  if (drawn) clearscreen();
  rewindframe(game.history, *game.world, game.play);
  if (drawn) drawview();
  if (drawn) drawrefusal();
  if (keyhit(keym) > 0) setmuted(game.speaker, !soundmuted(game.speaker));
  feedsound(game.speaker);
  if (drawn) present(-1);
}

}  // namespace

void startplay(Game& game, int width, int height, int ducks) {
  Play& play = game.play;
  resetworld();
  resetcamera();
  duckcount = firstduckgroup;
  duckimage.reset();
  nomoreducks = 0;
  play = Play{};
  play.ducklimit = ducks;
  allocatetables();
  physicsimages.clear();
  // The zoom centre is the middle of the open window, halved in integers.
  zoomcenterx = static_cast<float>(windowwidth() / 2);
  zoomcentery = static_cast<float>(windowheight() / 2);
  play.pond = buildpond(width, height);
  play.pond.holds = width != defaultwidth || height != defaultheight || ducks != defaultducks;
  starthistory(game.history, *game.world, play);
}

bool startgame(Game& game, int width, int height, int ducks, int rate) {
  setapptitle(gametitle);
  if (!openwindow(width, height, 0, rate, 0)) return false;
  seedrandom(millisecs());
  setautocenteranchor(true);
  startplay(game, width, height, ducks);
  loadduckimage();
  return true;
}

bool escapeheld() { return keydown(keyescape) != 0; }

void runframe(Game& game, Drawing drawing) {
  const bool drawn = drawing == Drawing::shown;
  if (keydown(keyr) != 0) {
    rewoundframe(game, drawn);
  } else {
    forwardframe(game, drawn);
  }
}

bool playframe(Game& game, Drawing drawing) {
  if (escapeheld()) return false;
  runframe(game, drawing);
  return true;
}

void stopgame() { closewindow(); }

}  // namespace pondfall
