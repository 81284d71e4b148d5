#include "game/game.h"

#include "game/drops.h"
#include "game/duck.h"
#include "game/duckpicture.h"
#include "game/grab.h"
#include "game/pond.h"
#include "game/view.h"
#include "physics/world.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/window.h"
#include "presentation/camera.h"
#include "presentation/sprites.h"

namespace pondfall {

namespace {

void resetgamestate() {
  resetworld();
  resetcamera();
  physicsimages.clear();
  duckcount = firstduckgroup;
  duckimage.reset();
  nomoreducks = 0;
  pondholds = false;
  forgetgrab();
  forgetdropask();
}

}  // namespace

bool startgame(int width, int height, int ducks) {
  resetgamestate();
  ducklimit = ducks;
  pondholds = width != defaultwidth || height != defaultheight || ducks != defaultducks;
  setapptitle("Pondfall!");
  if (!openwindow(width, height, 0, 60, 0)) return false;
  seedrandom(millisecs());
  setautocenteranchor(true);
  allocatetables();
  physicsimages.clear();
  // The zoom centre is the middle of the open window, halved in integers.
  zoomcenterx = static_cast<float>(windowwidth() / 2);
  zoomcentery = static_cast<float>(windowheight() / 2);
  buildpond(width, height);
  loadduckimage();
  return true;
}

bool escapeheld() { return keydown(keyescape) != 0; }

void runframe() {
  clearscreen();
  grabrequest();
  if (keydown(keyspace) == 0) {
    stepworld(1);
    holdpond();
  }
  drawview();
  droprequest();
  drawrefusal();
  present(-1);
}

bool playframe() {
  if (escapeheld()) return false;
  runframe();
  return true;
}

int rungame() {
  while (playframe()) {}
  return 0;
}

void stopgame() { closewindow(); }

}  // namespace pondfall
