// Grab and fling: a press of the right mouse button on a duck takes hold of the duck's body
// point nearest to the press; while the button is held the hand pulls that point toward the
// pointer; let go, the duck keeps the motion the hand gave it. Every finger on a touchscreen is
// a hand of its own in the same way, beside the button's: a finger that comes down on a duck
// takes it, moved it pulls, lifted it lets go. No hand takes a duck another hand holds.
//
// The hand pulls through the step, never around it: before each step it gives the held point
// the velocity that would carry it to the pointer (at most handspeed pixels a step, and never
// to a place outside the pond), so the point moves, meets other ducks and the walls exactly as
// every other point does, and the rest of the duck follows through its constraints. While the
// simulation is paused nothing moves, the hand included. Nothing else of the world changes,
// and without the right button or a finger nothing at all.
#pragma once

#include <array>
#include <vector>

#include "game/drops.h"
#include "game/pond.h"
#include "platform/input.h"

namespace pondfall {

struct Verlet;

// One hand: the point it holds, named by its slot in verlets (-1 when none), so that the play
// copies as plain data; and the offset from the press to the point when it was taken.
struct Hand {
  int slot = -1;
  float offsetx = 0.0f, offsety = 0.0f;
  bool operator==(const Hand&) const = default;
};
// The right button's hand, then one for each finger's slot.
inline constexpr int buttonhand = 0;
using Hands = std::array<Hand, 1 + maxtouches>;

// What a hand writes into the point it pulls, for the coming step: the point's slot, and its
// previous position and friction factor as the pull leaves them. A frame's pulls, kept, let
// the frame run again exactly (game/rewind.h).
struct Pull {
  int slot = 0;
  float OX = 0.0f, OY = 0.0f, fricap = 0.0f;
};
struct Pulls {
  std::array<Pull, std::tuple_size_v<Hands>> pull{};  // a hand pulls one point at most
  int count = 0;
};
// Writes a pull into its point, as the hand did.
void applypulls(const Pulls& pulls);

// The farthest the hand moves the held point in one step, in pixels. A steep wall puts back a
// point that crossed it only while the point is still within its radius of the wall, so a
// point that starts a step at least its radius inside and moves less than twice its radius is
// always put back. A duck's smallest points have radius 4; at this speed, about what a duck
// reaches falling the height of the default pond, the hand never outruns that.
inline constexpr float handspeed = 7.5f;

// In the point view a press takes a point whose circle it is inside, or within this many
// pixels of.
inline constexpr float grabreach = 4.0f;

// The slot of the point nearest to (x, y) that a press in the point view takes there, or -1:
// a point that moves and meets others (active, not a ghost), which in the game are the ducks'
// body points. Ties go to the lower slot.
int pointunder(int x, int y);

// The slot of the point that a press at window pixel (x, y) takes in the sprite view, or -1:
// the body point nearest to the press of the topmost duck (the last drawn) whose picture shows
// a pixel there.
int duckpointunder(int x, int y);

// Frame stage, before the step (and while paused too): a press of the right button takes the
// duck under the press, where the press was made; while the button is held the hand pulls;
// at its release (or a change of focus, which releases every button) the point is let go.
// Then the fingers, slot by slot, alike; a finger that comes down on water (on no duck, which
// a finger that was lifted before the frame may be too) asks for a duck there instead
// (askdropat), and a finger down on a duck another hand holds does nothing. The first grab
// makes the pond hold. Returns the pulls it wrote.
Pulls grabrequest(Hands& hands, Pond& pond, DropAsk& ask);

// The point the right button holds now, or nullptr.
const Verlet* heldpoint(const Hands& hands);
// The point the finger in `slot` holds now, or nullptr.
const Verlet* touchedpoint(const Hands& hands, int slot);

// The ducks the hands hold now (the right button's and every finger's), by number.
std::vector<int> heldducks(const Hands& hands);

}  // namespace pondfall
