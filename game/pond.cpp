#include "game/pond.h"

#include <algorithm>

#include "game/duck.h"
#include "physics/polyseg.h"
#include "physics/verlet.h"
#include "physics/world.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/window.h"
#include "presentation/sprites.h"
#include "presentation/wireframe.h"

namespace pondfall {

int ducklimit = defaultducks;
int nomoreducks = 0;
int pondwidth = 0;
int pondheight = 0;
bool pondholds = false;

namespace {

// The pointer is kept this far inside the window's edges, so every body point of a new duck
// is inside the pond; the duck's corner is its sprite centre less the offset.
constexpr int pointermargin = 33;
constexpr int dropoffset = 32;

struct DropAsk {
  bool asked = false;
  int x = 0, y = 0;
};
DropAsk fingerdrop;

}  // namespace

int buildpond(int width, int height) {
  pondwidth = width;
  pondheight = height;
  worldright = width + 50;
  worldleft = -100;
  worldtop = 0;
  worldbottom = height + 50;
  activeright = worldright;
  activeleft = worldleft;
  activetop = worldtop;
  activebottom = worldbottom;
  const float right = static_cast<float>(width);
  const float bottom = static_cast<float>(height);
  Polyseg::Create(0.0f, 0.0f, 0.0f, bottom, 0.3f);     // left wall, downward
  Polyseg::Create(0.0f, bottom, right, bottom, 0.0f);  // floor
  Polyseg::Create(right, bottom, right, 0.0f, 0.0f);   // right wall, upward
  gravy = 0.05f;
  return 0;
}

int holdpond() {
  if (!pondholds) return 0;
  const float right = static_cast<float>(pondwidth);
  const float bottom = static_cast<float>(pondheight);
  for (int i = 0; i < verletcount; ++i) {
    Verlet& p = *verlets[i];
    if (p.active != 1 || p.ghost != 0) continue;
    if (p.X < 0.0f) {
      p.X = p.Siz;
      p.OX = p.X;
    } else if (p.X > right) {
      p.X = right - p.Siz;
      p.OX = p.X;
    }
    if (p.Y > bottom) {
      p.Y = bottom - p.Siz;
      p.OY = p.Y;
    }
  }
  return 0;
}

int loadduckimage() {
  duckimage = loadimage("duck.png", -1);
  return 0;
}

int drawview() {
  if (keydown(keyv) != 0) {
    drawpoints();
  } else {
    drawsprites();
  }
  return 0;
}

void askdropat(int x, int y) {
  if (!fingerdrop.asked) fingerdrop = DropAsk{true, x, y};
}

void forgetdropask() { fingerdrop = DropAsk{}; }

int droprequest() {
  // The mouse's count is left unread when A was pressed, and a finger's ask when either asked;
  // they make a later frame's request.
  int hits = keyhit(keya);
  if (hits == 0) hits = mousehit(mouseleft);
  const DropAsk ask = fingerdrop;
  if (hits == 0) {
    if (!ask.asked) return 0;
    fingerdrop = DropAsk{};
  }
  // Ducks take the collision groups from firstduckgroup up, one each.
  if (duckcount >= firstduckgroup + ducklimit) {
    nomoreducks = 1;
    return 0;
  }
  const int x = hits != 0 ? pointerx() : ask.x;
  const int y = hits != 0 ? pointery() : ask.y;
  const int px = std::clamp(x, pointermargin, windowwidth() - pointermargin);
  const int py = std::clamp(y, pointermargin, windowheight() - pointermargin);
  makeduck(px - dropoffset, py - dropoffset);
  return 0;
}

int drawrefusal() {
  if (nomoreducks == 0) return 0;
  drawtext("You wouldn't want to torture any more ducks by taking them out of the pond would you?",
           1.0f, 1.0f);
  // 15 pixels lower, so the two rows of cells share one pixel row.
  drawtext("NO MORE DUCKS!!!", 1.0f, 16.0f);
  return 0;
}

}  // namespace pondfall
