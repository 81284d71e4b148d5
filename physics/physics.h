// The physics world in one include: a small position-based world of point masses, distance
// constraints and static wall segments, stepped at one unit of time per step.
//
//   allocatetables();
//   Polyseg::Create(0, 600, 800, 600, 0.0f);                      // a floor
//   auto a = Verlet::Create(100, 100, 11, 1.0f, 1, 1, 0, 0, 0.1f);
//   auto b = Verlet::Create(130, 100, 11, 1.0f, 1, 1, 0, 0, 0.1f);
//   Constraint::Create(a, b, 1.0f, -1.0f);                        // rest length: current distance
//   stepworld(1);
//
// Every operation on floats is carried out in 32-bit float, left to right, without fused
// multiply-add, so the same world steps to bit-identical states on every build.
#pragma once

#include "constraint.h"
#include "pointcontacts.h"
#include "polyseg.h"
#include "verlet.h"
#include "wallcontacts.h"
#include "world.h"
