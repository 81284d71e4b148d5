#include "game/grab.h"

#include <algorithm>
#include <cmath>

#include "game/drops.h"
#include "game/duck.h"
#include "game/pond.h"
#include "physics/constraint.h"
#include "physics/verlet.h"
#include "physics/world.h"
#include "platform/input.h"
#include "presentation/sprites.h"

namespace pondfall {

namespace {

// The hand of the finger in `slot`.
constexpr int fingerhand(int slot) { return 1 + slot; }

const Verlet* pointof(const Hand& hand) {
  return hand.slot >= 0 ? verlets[hand.slot].get() : nullptr;
}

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

void take(Hand& hand, Pond& pond, int slot, int pressx, int pressy) {
  // A hand pushes harder than a pile of the default pond ever does, and a duck wedged between
  // the held one and a wall can be squeezed through it: from the first grab on the pond holds.
  pond.holds = true;
  hand.slot = slot;
  hand.offsetx = verlets[slot]->X - static_cast<float>(pressx);
  hand.offsety = verlets[slot]->Y - static_cast<float>(pressy);
}

// Whether another hand holds a point of the duck (the collision group) `group`.
bool heldbyanother(const Hands& hands, const Hand& hand, int group) {
  for (const Hand& other : hands) {
    const Verlet* held = pointof(other);
    if (&other != &hand && held && held->ID == group) return true;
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
float handtargetx(const Hand& hand, const Pond& pond, const Verlet& p, int pointer) {
  const float at = static_cast<float>(pointer) + hand.offsetx;
  return std::clamp(at, p.Siz, static_cast<float>(pond.width) - p.Siz);
}

float handtargety(const Hand& hand, const Pond& pond, const Verlet& p, int pointer) {
  const float at = static_cast<float>(pointer) + hand.offsety;
  return std::clamp(at, static_cast<float>(worldtop) + p.Siz,
                    static_cast<float>(pond.height) - p.Siz);
}

// Gives the held point, for the coming step, the velocity that takes it to the hand's target,
// at most handspeed long. The step adds gravity and multiplies by the point's friction factor,
// so gravity is taken off beforehand and the factor starts at 1 (with the game's damping of 1
// the point then moves by exactly that velocity before contacts and constraints act).
Pull pullof(const Hand& hand, const Pond& pond, int pointerx, int pointery) {
  const Verlet& p = *verlets[hand.slot];
  float dx = handtargetx(hand, pond, p, pointerx) - p.X;
  float dy = handtargety(hand, pond, p, pointery) - p.Y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length > handspeed) {
    dx = dx / length * handspeed;
    dy = dy / length * handspeed;
  }
  return {hand.slot, p.X - (dx - gravx), p.Y - (dy - gravy), 1.0f};
}

void apply(const Pull& pull) {
  Verlet& p = *verlets[pull.slot];
  p.OX = pull.OX;
  p.OY = pull.OY;
  p.fricap = pull.fricap;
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
void pullorletgo(Hand& hand, const Pond& pond, bool down, int x, int y, Pulls& pulls) {
  if (hand.slot < 0) return;
  const Pull pull = pullof(hand, pond, x, y);
  apply(pull);
  pulls.pull[static_cast<std::size_t>(pulls.count++)] = pull;
  if (!down) hand.slot = -1;
}

void buttonrequest(Hands& hands, Pond& pond, Pulls& pulls) {
  Hand& hand = hands[buttonhand];
  const int presses = mousehit(mouseright);
  const bool down = mousedown(mouseright) != 0;
  // A press counts only when the button was up, so a press seen while it is held again starts
  // a new hold, where that press was made.
  if (presses > 0 && down) {
    hand.slot = -1;
    const int x = presspointerx(mouseright);
    const int y = presspointery(mouseright);
    const int slot = pressedpoint(x, y);
    if (slot >= 0 && !heldbyanother(hands, hand, verlets[slot]->ID)) {
      take(hand, pond, slot, x, y);
    }
  }
  pullorletgo(hand, pond, down, pointerx(), pointery(), pulls);
}

// A finger is the right button and the left one at once: down on a duck it takes the duck as a
// press of the right button does; down on water it asks for a duck there as a click does, even
// when it was lifted before the frame saw it.
void fingerrequest(Hands& hands, Pond& pond, DropAsk& ask, int slot, Pulls& pulls) {
  Hand& hand = hands[fingerhand(slot)];
  const int presses = touchhit(slot);
  const bool down = touchdown(slot) != 0;
  if (presses > 0) {
    hand.slot = -1;
    const int x = touchpressx(slot);
    const int y = touchpressy(slot);
    const int point = pressedpoint(x, y);
    if (point < 0) {
      askdropat(ask, x, y);
    } else if (down && !heldbyanother(hands, hand, verlets[point]->ID)) {
      take(hand, pond, point, x, y);
    }
  }
  pullorletgo(hand, pond, down, touchx(slot), touchy(slot), pulls);
}

}  // namespace

Pulls grabrequest(Hands& hands, Pond& pond, DropAsk& ask) {
  Pulls pulls;
  buttonrequest(hands, pond, pulls);
  for (int slot = 0; slot < maxtouches; ++slot) fingerrequest(hands, pond, ask, slot, pulls);
  return pulls;
}

void applypulls(const Pulls& pulls) {
  for (int i = 0; i < pulls.count; ++i) apply(pulls.pull[static_cast<std::size_t>(i)]);
}

const Verlet* heldpoint(const Hands& hands) { return pointof(hands[buttonhand]); }

const Verlet* touchedpoint(const Hands& hands, int slot) {
  return slot >= 0 && slot < maxtouches ? pointof(hands[fingerhand(slot)]) : nullptr;
}

}  // namespace pondfall

namespace pondfall {

std::vector<int> heldducks(const Hands& hands) {
  std::vector<int> held;
  // A hand may hold a point of no duck (in a pond restored from a snapshot): it is not heard.
  const auto add = [&held](const Verlet* p) {
    if (p && ducknumber(p->ID) >= 0) held.push_back(ducknumber(p->ID));
  };
  add(heldpoint(hands));
  for (int slot = 0; slot < maxtouches; ++slot) add(touchedpoint(hands, slot));
  return held;
}

}  // namespace pondfall
