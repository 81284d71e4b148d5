// The drop requests, the duck limit and the refusal text shown past it.
#pragma once

#include <algorithm>

#include "game/duck.h"
#include "game/pond.h"
#include "physics/world.h"

namespace pondfall {

// Drop requests past the duck limit are refused. It is 25 unless the game is started with
// another, which may be up to the most ducks the tables hold beside the pond.
inline constexpr int defaultducks = 25;
inline constexpr int maxducks = std::min((verletcapacity - pondpointcount) / duckpointcount,
                                         constraintcapacity / duckconstraintcount);

// Set by the first drop request refused at the duck limit; never cleared. While set, the
// refusal text is drawn on every frame.
extern int nomoreducks;

// A finger on water asks for a duck centred there, at window pixel (x, y); the next drop
// request that neither A nor the left button makes makes it. Asks while one is waiting are one.
struct DropAsk {
  bool asked = false;
  int x = 0, y = 0;
  bool operator==(const DropAsk&) const = default;
};
void askdropat(DropAsk& ask, int x, int y);

// One A press or left click makes one duck centred at the pointer, or else the finger's ask one
// centred where it asked, kept inside the pond (33 pixels inside the window's edges), until
// `ducklimit` ducks are made; a request past it, or one that finds the tables too full for a
// duck, sets nomoreducks.
int droprequest(DropAsk& ask, int ducklimit);
// The two refusal lines at the top left, once nomoreducks is set.
int drawrefusal();

}  // namespace pondfall
