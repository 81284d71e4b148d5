// The physics world in one include: a small position-based world of point masses (Verlet),
// distance constraints (Constraint) and static wall segments (Polyseg), stepped at one unit of
// time per step. This header is the library's public interface.
//
//   allocatetables();
//   worldright = activeright = 800;
//   worldbottom = activebottom = 600;
//   Polyseg::Create(0, 600, 800, 600, 0.0f);                      // a floor
//   auto a = Verlet::Create(100, 100, 11, 1.0f, 1, 1, 0, 0, 0.1f);
//   auto b = Verlet::Create(130, 100, 11, 1.0f, 1, 1, 0, 0, 0.1f);
//   Constraint::Create(a, b, 1.0f, -1.0f);                        // rest length: current distance
//   stepworld(1);
//
// Every operation on floats is carried out in 32-bit float, left to right, without fused
// multiply-add, so the same world steps to bit-identical states on every build; the compile
// options that ensure it travel with the library's target. worldchecksum() tells whether two
// runs have drifted apart.
//
// The world is global: one world per process, and nothing in it is safe to use from two
// threads at once.
#pragma once

#include "physics/checksum.h"
#include "physics/constraint.h"
#include "physics/pointcontacts.h"
#include "physics/polyseg.h"
#include "physics/verlet.h"
#include "physics/wallcontacts.h"
#include "physics/world.h"
#include "physics/worldstate.h"
