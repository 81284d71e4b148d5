#include "game/grab.h"

#include <memory>

#include "physics/verlet.h"
#include "physics/world.h"
#include "platform/input.h"

namespace pondfall {

namespace {

struct Grab {
  std::shared_ptr<Verlet> point;     // the point held, nullptr when none
  float fromx = 0.0f, fromy = 0.0f;  // where it was when taken
  int pointerx = 0, pointery = 0;    // where the pointer was then
};
Grab grab;

// The world box's rule for one axis, far edge first as clamptoworld has it, but leaving the
// previous coordinate alone: the held point's velocity stays the pointer's motion, cut short
// at the box.
float keepinside(float at, float radius, int low, int high) {
  if (at + radius > static_cast<float>(high)) return static_cast<float>(high) - radius;
  if (!(at - radius >= static_cast<float>(low))) return static_cast<float>(low) + radius;
  return at;
}

void take(int slot, int x, int y) {
  grab.point = verlets[slot];
  grab.fromx = grab.point->X;
  grab.fromy = grab.point->Y;
  grab.pointerx = x;
  grab.pointery = y;
  grab.point->deactivate();
}

// The point moves as the pointer has moved since the point was taken, so taking it does not
// make it jump. The pointer's coordinates become floats before they are subtracted: a captured
// pointer may report any integer, and the difference then stays finite instead of overflowing.
void follow(int x, int y) {
  Verlet& p = *grab.point;
  const float tox = grab.fromx + (static_cast<float>(x) - static_cast<float>(grab.pointerx));
  const float toy = grab.fromy + (static_cast<float>(y) - static_cast<float>(grab.pointery));
  p.OX = p.X;
  p.OY = p.Y;
  p.X = keepinside(tox, p.Siz, worldleft, worldright);
  p.Y = keepinside(toy, p.Siz, worldtop, worldbottom);
}

// Contacts with other ducks lowered the held point's friction factor while nothing used it;
// that was the hand's doing, so the point starts free of it.
void letgo() {
  grab.point->activate();
  grab.point->fricap = 1.0f;
  grab.point.reset();
}

}  // namespace

int pointunder(int x, int y) {
  const float px = static_cast<float>(x);
  const float py = static_cast<float>(y);
  int nearest = -1;
  float nearestsquared = 0.0f;
  for (int i = 0; i < verletcount; ++i) {
    const Verlet& p = *verlets[i];
    if (p.active != 1 || p.ghost != 0) continue;
    const float dx = p.X - px;
    const float dy = p.Y - py;
    const float squared = dx * dx + dy * dy;
    const float reach = p.Siz + grabreach;
    if (!(squared <= reach * reach)) continue;
    if (nearest < 0 || squared < nearestsquared) {
      nearest = i;
      nearestsquared = squared;
    }
  }
  return nearest;
}

int grabrequest() {
  const int presses = mousehit(mouseright);
  const bool down = mousedown(mouseright) != 0;
  if (!grab.point && (presses == 0 || !down)) return 0;
  const int x = pointerx();
  const int y = pointery();
  if (!grab.point) {
    const int slot = pointunder(x, y);
    if (slot < 0) return 0;
    take(slot, x, y);
  }
  follow(x, y);
  if (!down) letgo();
  return 0;
}

const Verlet* heldpoint() { return grab.point.get(); }

void forgetgrab() { grab = Grab{}; }

}  // namespace pondfall
