#include "game/grab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "game/drops.h"
#include "game/pond.h"
#include "physics/constraint.h"
#include "physics/verlet.h"
#include "physics/world.h"
#include "platform/input.h"
#include "presentation/sprites.h"

namespace pondfall {

namespace {

struct Hand {
  std::shared_ptr<Verlet> point;         // the point held, nullptr when none
  float offsetx = 0.0f, offsety = 0.0f;  // from the press to the point when taken
};
// The right button's hand, then one for each finger's slot.
constexpr int buttonhand = 0;
std::array<Hand, 1 + maxtouches> hands;

Hand& fingerhand(int slot) { return hands[1 + slot]; }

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

void take(Hand& hand, int slot, int pressx, int pressy) {
  // A hand pushes harder than a pile of the default pond ever does, and a duck wedged between
  // the held one and a wall can be squeezed through it: from the first grab on the pond holds.
  pondholds = true;
  hand.point = verlets[slot];
  hand.offsetx = hand.point->X - static_cast<float>(pressx);
  hand.offsety = hand.point->Y - static_cast<float>(pressy);
}

// Whether another hand holds a point of the duck (the collision group) `group`.
bool heldbyanother(const Hand& hand, int group) {
  for (const Hand& other : hands) {
    if (&other != &hand && other.point && other.point->ID == group) return true;
  }
  return false;
}

// What a press at (x, y) finds: the slot of the point it would take, by what is drawn.
int pressedpoint(int x, int y) {
  return keydown(keyv) != 0 ? pointunder(x, y) : duckpointunder(x, y);
}

// The hand's target for the held point: the pointer plus the offset it was taken at, so that
// taking it makes nothing jump, kept where a point of its radius lies inside the pond (the
// walls, the floor, and above only the world box). The pointer becomes a float before the
// offset is added: a captured pointer may report any integer.
float handtargetx(const Hand& hand, const Verlet& p, int pointer) {
  const float at = static_cast<float>(pointer) + hand.offsetx;
  return std::clamp(at, p.Siz, static_cast<float>(pondwidth) - p.Siz);
}

float handtargety(const Hand& hand, const Verlet& p, int pointer) {
  const float at = static_cast<float>(pointer) + hand.offsety;
  return std::clamp(at, static_cast<float>(worldtop) + p.Siz, static_cast<float>(pondheight) - p.Siz);
}

// Gives the held point, for the coming step, the velocity that takes it to the hand's target,
// at most handspeed long. The step adds gravity and multiplies by the point's friction factor,
// so gravity is taken off beforehand and the factor starts at 1 (with the game's damping of 1
// the point then moves by exactly that velocity before contacts and constraints act).
void pull(const Hand& hand, int pointerx, int pointery) {
  Verlet& p = *hand.point;
  float dx = handtargetx(hand, p, pointerx) - p.X;
  float dy = handtargety(hand, p, pointery) - p.Y;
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

namespace {

// The release frame pulls once more: the last motion is part of the fling.
void pullorletgo(Hand& hand, bool down, int x, int y) {
  if (!hand.point) return;
  pull(hand, x, y);
  if (!down) hand.point.reset();
}

void buttonrequest() {
  Hand& hand = hands[buttonhand];
  const int presses = mousehit(mouseright);
  const bool down = mousedown(mouseright) != 0;
  // A press counts only when the button was up, so a press seen while it is held again starts
  // a new hold, where that press was made.
  if (presses > 0 && down) {
    hand.point.reset();
    const int x = presspointerx(mouseright);
    const int y = presspointery(mouseright);
    const int slot = pressedpoint(x, y);
    if (slot >= 0 && !heldbyanother(hand, verlets[slot]->ID)) take(hand, slot, x, y);
  }
  pullorletgo(hand, down, pointerx(), pointery());
}

// A finger is the right button and the left one at once: down on a duck it takes the duck as a
// press of the right button does; down on water it asks for a duck there as a click does, even
// when it was lifted before the frame saw it.
void fingerrequest(int slot) {
  Hand& hand = fingerhand(slot);
  const int presses = touchhit(slot);
  const bool down = touchdown(slot) != 0;
  if (presses > 0) {
    hand.point.reset();
    const int x = touchpressx(slot);
    const int y = touchpressy(slot);
    const int point = pressedpoint(x, y);
    if (point < 0) {
      askdropat(x, y);
    } else if (down && !heldbyanother(hand, verlets[point]->ID)) {
      take(hand, point, x, y);
    }
  }
  pullorletgo(hand, down, touchx(slot), touchy(slot));
}

}  // namespace

int grabrequest() {
  buttonrequest();
  for (int slot = 0; slot < maxtouches; ++slot) fingerrequest(slot);
  return 0;
}

const Verlet* heldpoint() { return hands[buttonhand].point.get(); }

const Verlet* touchedpoint(int slot) {
  return slot >= 0 && slot < maxtouches ? fingerhand(slot).point.get() : nullptr;
}

void forgetgrab() { hands.fill(Hand{}); }

}  // namespace pondfall
