#include "game/grab.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/pond.h"
#include "physics/constraint.h"
#include "physics/verlet.h"
#include "physics/world.h"
#include "platform/input.h"
#include "presentation/sprites.h"

namespace pondfall {

namespace {

struct Grab {
  std::shared_ptr<Verlet> point;         // the point held, nullptr when none
  float offsetx = 0.0f, offsety = 0.0f;  // from the press to the point when taken
};
Grab grab;

// Points the hand can take: those that move and meet others.
bool movable(const Verlet& p) { return p.active == 1 && p.ghost == 0; }

float squareddistance(const Verlet& p, float x, float y) {
  const float dx = p.X - x;
  const float dy = p.Y - y;
  return dx * dx + dy * dy;
}

// The slot of the nearest point that `accept` lets through, ties to the lower slot; or -1.
template <typename Accept>
int nearestpoint(float x, float y, Accept accept) {
  int nearest = -1;
  float nearestsquared = 0.0f;
  for (int i = 0; i < verletcount; ++i) {
    const Verlet& p = *verlets[i];
    if (!movable(p)) continue;
    const float squared = squareddistance(p, x, y);
    if (!accept(p, squared)) continue;
    if (nearest < 0 || squared < nearestsquared) {
      nearest = i;
      nearestsquared = squared;
    }
  }
  return nearest;
}

void take(int slot, int pressx, int pressy) {
  // A hand pushes harder than a pile of the default pond ever does, and a duck wedged between
  // the held one and a wall can be squeezed through it: from the first grab on the pond holds.
  pondholds = true;
  grab.point = verlets[slot];
  grab.offsetx = grab.point->X - static_cast<float>(pressx);
  grab.offsety = grab.point->Y - static_cast<float>(pressy);
}

// The hand's target for the held point: the pointer plus the offset it was taken at, so that
// taking it makes nothing jump, kept where a point of its radius lies inside the pond (the
// walls, the floor, and above only the world box). The pointer becomes a float before the
// offset is added: a captured pointer may report any integer.
float handtargetx(const Verlet& p, int pointer) {
  const float at = static_cast<float>(pointer) + grab.offsetx;
  return std::clamp(at, p.Siz, static_cast<float>(pondwidth) - p.Siz);
}

float handtargety(const Verlet& p, int pointer) {
  const float at = static_cast<float>(pointer) + grab.offsety;
  return std::clamp(at, static_cast<float>(worldtop) + p.Siz, static_cast<float>(pondheight) - p.Siz);
}

// Gives the held point, for the coming step, the velocity that takes it to the hand's target,
// at most handspeed long. The step adds gravity and multiplies by the point's friction factor,
// so gravity is taken off beforehand and the factor starts at 1 (with the game's damping of 1
// the point then moves by exactly that velocity before contacts and constraints act).
void pull(int pointerx, int pointery) {
  Verlet& p = *grab.point;
  float dx = handtargetx(p, pointerx) - p.X;
  float dy = handtargety(p, pointery) - p.Y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length > handspeed) {
    dx = dx / length * handspeed;
    dy = dy / length * handspeed;
  }
  p.OX = p.X - (dx - gravx);
  p.OY = p.Y - (dy - gravy);
  p.fricap = 1.0f;
}

}  // namespace

int pointunder(int x, int y) {
  return nearestpoint(static_cast<float>(x), static_cast<float>(y),
                      [](const Verlet& p, float squared) {
                        const float reach = p.Siz + grabreach;
                        return squared <= reach * reach;
                      });
}

int duckpointunder(int x, int y) {
  // A window pixel is hit at its centre.
  const float pixelx = static_cast<float>(x) + 0.5f;
  const float pixely = static_cast<float>(y) + 0.5f;
  for (auto s = physicsimages.rbegin(); s != physicsimages.rend(); ++s) {
    if (!*s || !spritecovers(**s, pixelx, pixely)) continue;
    // A duck's points share its collision group, which its sprite's constraint ends carry too.
    const int group = (*s)->c->v1->ID;
    const int slot = nearestpoint(static_cast<float>(x), static_cast<float>(y),
                                  [group](const Verlet& p, float) { return p.ID == group; });
    if (slot >= 0) return slot;
  }
  return -1;
}

int grabrequest() {
  const int presses = mousehit(mouseright);
  const bool down = mousedown(mouseright) != 0;
  // A press counts only when the button was up, so a press seen while it is held again starts
  // a new hold, where that press was made.
  if (presses > 0 && down) {
    grab.point.reset();
    const int x = presspointerx(mouseright);
    const int y = presspointery(mouseright);
    const int slot = keydown(keyv) != 0 ? pointunder(x, y) : duckpointunder(x, y);
    if (slot >= 0) take(slot, x, y);
  }
  if (!grab.point) return 0;
  // The release frame pulls once more: the pointer's last motion is part of the fling.
  pull(pointerx(), pointery());
  if (!down) grab.point.reset();
  return 0;
}

const Verlet* heldpoint() { return grab.point.get(); }

void forgetgrab() { grab = Grab{}; }

}  // namespace pondfall
