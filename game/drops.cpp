#include "game/drops.h"

#include <algorithm>

#include "game/duck.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/window.h"

namespace pondfall {

int nomoreducks = 0;

namespace {

// The pointer is kept this far inside the window's edges, so every body point of a new duck
// is inside the pond; the duck's corner is its sprite centre less the offset.
constexpr int pointermargin = 33;
constexpr int dropoffset = 32;

}  // namespace

void askdropat(DropAsk& ask, int x, int y) {
  if (!ask.asked) ask = DropAsk{true, x, y};
}

int droprequest(DropAsk& fingerask, int ducklimit) {
  // The mouse's count is left unread when A was pressed, and a finger's ask when either asked;
  // they make a later frame's request.
  int hits = keyhit(keya);
  if (hits == 0) hits = mousehit(mouseleft);
  const DropAsk ask = fingerask;
  if (hits == 0) {
    if (!ask.asked) return 0;
    fingerask = DropAsk{};
  }
  // Ducks take the collision groups from firstduckgroup up, one each. Tables filled by other
  // means (a restored snapshot) refuse a duck as the limit does.
  if (duckcount >= firstduckgroup + ducklimit || !roomforduck()) {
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
