// The pond: its walls, and holding in what they let through.
#pragma once

namespace pondfall {

// The window's size unless another is asked for; the pond follows it.
inline constexpr int defaultwidth = 800;
inline constexpr int defaultheight = 600;

// The pond's three walls enter their two end points each into the point table.
inline constexpr int pondpointcount = 6;

// A pond's size and whether it holds its ducks. Its left wall stands at x = 0, its right wall
// at x = width and its floor at y = height.
//
// A pond that holds puts back what its walls let through. The walls let a point through when a
// push carries it farther past a side wall than its radius in one step, or past the floor
// before the point's own move, which happens under the weight of a pile much higher than the
// default pond's, or when the hand squeezes a duck between the one it holds and a wall. The
// default pond (800 x 600, 25 ducks) holds from the first grab on; untouched by the hand it
// never needs to and stays exactly as it always was. Every other pond holds from the start.
struct Pond {
  int width = 0;
  int height = 0;
  bool holds = false;
  bool operator==(const Pond&) const = default;
};

// Start-up: the pond of a width x height window, not yet holding. The world box and the active
// region reach 100 past the left edge and 50 past the right and bottom edges, with the top edge
// as their top; then the left wall (with friction), the floor and the right wall along those
// edges; then gravity. The pond has no top.
Pond buildpond(int width, int height);
// After each step, in a pond that holds: every point that moves and meets others (active, not a
// ghost) whose centre lies past a wall's line is set back against that wall, its radius
// inside, with no motion across the wall; its motion along the wall is kept.
int holdpond(const Pond& pond);

}  // namespace pondfall
