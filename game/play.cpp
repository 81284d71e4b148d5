#include "game/game.h"

#include "game/duck.h"
#include "physics/world.h"
#include "platform/window.h"
#include "presentation/camera.h"
#include "presentation/sprites.h"

namespace pondfall {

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

void movestage(const Play& play, bool stepped) {
  if (!stepped) return;
  stepworld(1);
  holdpond(play.pond);
}

void setducklimit(Play& play, int ducks) {
  play.ducklimit = ducks;
  play.pond.holds = play.pond.holds || ducks != defaultducks;
}

}  // namespace pondfall
