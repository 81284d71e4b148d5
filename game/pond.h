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

// Set by the first drop request refused at the duck limit; never cleared. While set, the
// refusal text is drawn on every frame.
extern int nomoreducks;

// Start-up: the pond of a width x height window. The world box and the active region reach
// 100 past the left edge and 50 past the right and bottom edges, with the top edge as their
// top; then the left wall (with friction), the floor and the right wall along those edges;
// then gravity. The pond has no top.
int buildpond(int width, int height);
// Start-up: "duck.png" from the working directory into duckimage; on failure the loader's
// one line on stderr, and duckimage stays empty.
int loadduckimage();

// The point view while V is held, the sprites otherwise.
int drawview();
// One A press or left click makes one duck centred at the pointer, kept inside the pond
// (33 pixels inside the window's edges), until the duck limit; a request past it sets
// nomoreducks.
int droprequest();
// The two refusal lines at the top left, once nomoreducks is set.
int drawrefusal();

}  // namespace pondfall
