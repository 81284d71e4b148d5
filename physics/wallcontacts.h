// The third phase of a step: points against wall segments, and the line geometry it uses.
// Steep segments are worked in a frame with x and y exchanged, so no slope exceeds 1 in size.
// Reference: docs/physics.md.
#pragma once

#include "physics/world.h"

namespace pondfall {

// segmentscross leaves in its world crossx, crossy (where the lines of its latest call that
// were not parallel meet) and crossu, crossv (where that lies along the first and the second
// segment, 0 .. 1); the names alone are the default world's (physics/defaultworld.h).

struct Pair {
  float first = 0.0f;
  float second = 0.0f;
};

// Keeps every active point inside the world box and resolves the wall contacts of the
// active, non-ghost points inside the active region.
int collidewalls(World& world);
int collidewalls();

// One point against every wall segment, in table order.
int pointwalls(World& world, Verlet& p);
int pointwalls(Verlet& p);

// 1 when segment (x1, y1)-(x2, y2) crosses (x3, y3)-(x4, y4) strictly inside both; else 0.
// Parallel or degenerate lines return 0 and leave the world's crossx, crossy, crossu, crossv
// untouched.
int segmentscross(World& world, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                  float y4);
int segmentscross(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);

// Where the line through a and b cuts the circle about c of radius r: 0, 1 or 2 points.
// Worked in slope-intercept form; the line must not be steeper than 1.
int linecircle(Pair a, Pair b, Pair c, float r, Pair hits[2]);

// The point r from the foot m on the ray through c, when c is closer than r; else c.
Pair pushout(float m1, float m2, float c1, float c2, float r);
// The point r from the foot m on the side opposite c; c itself when c is on the foot.
Pair pushacross(float m1, float m2, float c1, float c2, float r);

}  // namespace pondfall
