// The pond and the game stages of a frame: the view, the drop request and the refusal text.
#pragma once

#include <algorithm>

#include "game/duck.h"
#include "physics/world.h"

namespace pondfall {

// The pond's three walls enter their two end points each into the point table.
inline constexpr int pondpointcount = 6;

// Drop requests past the duck limit are refused. It is 25 unless the game is started with
// another, which may be up to the most ducks the tables hold beside the pond.
inline constexpr int defaultducks = 25;
inline constexpr int maxducks = std::min((verletcapacity - pondpointcount) / duckpointcount,
                                         constraintcapacity / duckconstraintcount);
extern int ducklimit;

// The pond's size: its left wall stands at x = 0, its right wall at x = pondwidth and its
// floor at y = pondheight.
extern int pondwidth;
extern int pondheight;

// Whether the pond puts back what its walls let through. The walls let a point through when a
// push carries it farther past a side wall than its radius in one step, or past the floor
// before the point's own move, which happens under the weight of a pile much higher than the
// default pond's, or when the hand squeezes a duck between the one it holds and a wall. The
// default pond (800 x 600, 25 ducks) holds from the first grab on; untouched by the hand it
// never needs to and stays exactly as it always was. Every other pond holds from the start.
extern bool pondholds;

// Set by the first drop request refused at the duck limit; never cleared. While set, the
// refusal text is drawn on every frame.
extern int nomoreducks;

// Start-up: the pond of a width x height window. The world box and the active region reach
// 100 past the left edge and 50 past the right and bottom edges, with the top edge as their
// top; then the left wall (with friction), the floor and the right wall along those edges;
// then gravity. The pond has no top.
int buildpond(int width, int height);
// After each step, in a pond that holds: every point that moves and meets others (active, not a
// ghost) whose centre lies past a wall's line is set back against that wall, its radius
// inside, with no motion across the wall; its motion along the wall is kept.
int holdpond();
// Start-up: "duck.png" from the working directory into duckimage; on failure the loader's
// one line on stderr, and duckimage stays empty.
int loadduckimage();

// The point view while V is held, the sprites otherwise.
int drawview();
// One A press or left click makes one duck centred at the pointer, or else a finger's ask one
// centred where it asked, kept inside the pond (33 pixels inside the window's edges), until the
// duck limit; a request past it sets nomoreducks.
int droprequest();
// A finger on water asks for a duck centred there, at window pixel (x, y); the next drop
// request that neither A nor the left button makes makes it. Asks while one is waiting are one.
void askdropat(int x, int y);
// Start-up: no finger's ask waits.
void forgetdropask();
// The two refusal lines at the top left, once nomoreducks is set.
int drawrefusal();

}  // namespace pondfall
