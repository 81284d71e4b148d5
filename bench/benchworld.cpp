#include "bench/benchworld.h"

#include <map>
#include <utility>

#include "game/duck.h"
#include "game/game.h"
#include "game/play.h"
#include "physics/physics.h"
#include "platform/startup.h"
#include "presentation/sprites.h"

namespace pondfall {

const char* benchprogram = "";

namespace {

// A duck is about 64 pixels square; these spacings leave a gap between neighbours.
constexpr int gamecolumns = 5;
constexpr int gamespacingx = 150;
constexpr int gamespacingy = 110;
constexpr int gamemarginx = 100;  // the first pointer x: the rows sit centred in the pond
constexpr int gamemarginy = 72;   // the first pointer y

// The wide pond: 40 columns of 70 pixels, up to 22 rows of 70 stacked on a floor at y = 1600.
constexpr int widecolumns = 40;
constexpr int widespacing = 70;
constexpr int widepondwidth = widecolumns * widespacing;  // 2800
constexpr int widefloor = 1600;

// The game's state afresh for its pond, stretched; its ducks are never drawn.
void buildwideworld(int ducks) {
  Game game;
  startplay(game, widepondwidth, widefloor, maxducks);
  for (int i = 0; i < ducks; ++i) {
    const int column = i % widecolumns;
    const int row = i / widecolumns;  // row 0 is the lowest
    // A duck's body spans 6 to 60 across and 9 to 56 down from its corner: the first column
    // starts 12 pixels from the left wall, the lowest row 4 above the floor.
    makeduck(column * widespacing + 6, widefloor - 60 - row * widespacing);
  }
}

// The sand: the point table filled with loose grains, poured as a block and left to pile up.
// A radius of 3 gives a reach of 7; the grains start 7 apart, touching nothing.
constexpr int sandpondwidth = 3000;
constexpr int sandfloor = 1000;
constexpr float grainradius = 3.0f;
constexpr int grainspacing = 7;

void buildsand() {
  resetworld();
  physicsimages.clear();
  buildpond(sandpondwidth, sandfloor);
  const int perrow = (sandpondwidth - 2 * grainspacing) / grainspacing;
  for (int grain = 0; verletcount < verletcapacity; ++grain) {
    const int x = grainspacing + (grain % perrow) * grainspacing + (grain / perrow % 2) * 3;
    const int y = sandfloor - grainspacing - (grain / perrow) * grainspacing;
    // Groups from 1 up: no two grains share one, and none shares the wall ends' group 0.
    Verlet::Create(static_cast<float>(x), static_cast<float>(y), grainradius, 1.0f, 1 + grain, 1,
                   0.0f, 0.0f, 0.05f);
  }
}

bool platformstarted = false;

}  // namespace

SavedWorld savemoments() {
  SavedWorld w;
  savesnapshot(w.start);
  savemotion(defaultworld, w.moments[beforestep]);
  movepoints();
  savemotion(defaultworld, w.moments[aftermove]);
  relaxconstraints();
  savemotion(defaultworld, w.moments[afterrelax]);
  restoremotion(defaultworld, w.moments[beforestep]);
  return w;
}

void useworld(const SavedWorld& w) { restoresnapshot(w.start); }

void restorepoints(const SavedWorld& w, Moment m) { restoremotion(defaultworld, w.moments[m]); }

int droppointerx(int i) { return gamemarginx + (i % gamecolumns) * gamespacingx; }
int droppointery(int i) { return gamemarginy + (i / gamecolumns) * gamespacingy; }

const SavedWorld* gameworld(int ducks, int steps) {
  static std::map<std::pair<int, int>, SavedWorld> built;
  auto found = built.find({ducks, steps});
  if (found != built.end()) return &found->second;
  Game game;
  if (!startheadlessgame(game)) return nullptr;
  // What a drop at the pointer makes: the duck's corner is 32 up and left of it.
  for (int i = 0; i < ducks; ++i) makeduck(droppointerx(i) - 32, droppointery(i) - 32);
  stepworld(steps);
  return &built.emplace(std::pair{ducks, steps}, savemoments()).first->second;
}

const SavedWorld& wideworld(int ducks, int steps) {
  static std::map<std::pair<int, int>, SavedWorld> built;
  auto found = built.find({ducks, steps});
  if (found != built.end()) return found->second;
  buildwideworld(ducks);
  stepworld(steps);
  return built.emplace(std::pair{ducks, steps}, savemoments()).first->second;
}

const SavedWorld& sandworld(int steps) {
  static std::map<int, SavedWorld> built;
  auto found = built.find(steps);
  if (found != built.end()) return found->second;
  buildsand();
  stepworld(steps);
  return built.emplace(steps, savemoments()).first->second;
}

bool startheadlessgame(Game& game, int width, int height, int ducks) {
  if (!platformstarted) {
    if (!startheadless(benchprogram)) return false;
    platformstarted = true;
  }
  return startgame(game, width, height, ducks);
}

void stopheadless() {
  if (platformstarted) stopplatform();
  platformstarted = false;
}

}  // namespace pondfall
