// Grab and fling: holding the right mouse button over a duck takes hold of the point of it
// nearest to the pointer. While the button is held that point follows the pointer, keeping the
// offset it had when taken, and the rest of the duck follows through its constraints; let go,
// the duck keeps the motion the pointer gave it.
//
// A held point is fixed (inactive) for the step: the hand moves it, so the step neither moves
// it on by its own velocity and gravity nor pushes it off the pointer, and the relaxation moves
// only the rest of the duck toward it. Letting go makes it active again with the last frame's
// pointer motion as its velocity. Nothing else of the world changes, and without the right
// button nothing at all.
#pragma once

namespace pondfall {

struct Verlet;

// The pointer takes a point whose circle it is inside, or within this many pixels of.
inline constexpr float grabreach = 4.0f;

// The slot of the point nearest to (x, y) that the pointer can take there, or -1: a point that
// moves and meets others (active, not a ghost), which in the game are the ducks' body points.
// Ties go to the lower slot.
int pointunder(int x, int y);

// Frame stage, before the step (and while paused too): a press of the right button held over a
// point takes it; while the button is held the point follows the pointer; at its release (or a
// change of focus, which releases every button) the point is let go.
int grabrequest();

// The point held now, or nullptr.
const Verlet* heldpoint();

// Start-up: nothing held, without touching the point (the world is being built afresh).
void forgetgrab();

}  // namespace pondfall
