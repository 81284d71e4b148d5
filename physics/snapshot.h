// A snapshot: a whole world as plain data, copied out of its objects, so that a program can go
// back to a moment (undo, a rewind), step on from it to exactly the same worlds again, copy a
// world into another, or keep it as bytes (physics/snapshotbytes.h). It is the one way to copy
// a world: a World itself is not copyable.
//
// Objects refer to points by number: numbers below `slots` are slots of verlets, the rest name
// the loose points that follow them, points that have left verlets but that a live constraint
// or segment still holds (and relaxation still moves). Images are not data: a snapshot holds
// none. A refilled point keeps the image it has, a made one has none.
// Reference: docs/physics.md.
#pragma once

#include <vector>

#include "physics/verlet.h"
#include "physics/world.h"

namespace pondfall {

struct ConstraintValues {
  int v1 = 0, v2 = 0;  // point numbers
  float Length = 0.0f, Elasticity = 0.0f;
  int hidden = 0;
};

struct SegmentValues {
  float X1 = 0.0f, Y1 = 0.0f, X2 = 0.0f, Y2 = 0.0f, Friction = 0.0f;
  int v1 = 0, v2 = 0;  // point numbers
  int flipped = 0;
};

struct WorldSnapshot {
  WorldParameters parameters;  // the step method among them
  int slots = 0;  // the live points, points[0 .. slots - 1], in slot order
  // Then the loose points, in the order the constraints and then the segments first name them.
  std::vector<PointValues> points;
  std::vector<ConstraintValues> constraints;  // in slot order
  std::vector<SegmentValues> segments;        // in slot order
};

// The whole world now. Reuses the room `into` has: saving again into the same snapshot
// allocates nothing while the world has no loose points and has not grown.
// Every constraint and segment must hold its two points, as Create makes them.
void savesnapshot(const World& world, WorldSnapshot& into);
void savesnapshot(WorldSnapshot& into);  // the default world's

// Makes the snapshot's world the world's own. Objects of live slots are refilled in place (a
// reference to the point in slot i names slot i's point afterwards); slots past the live ones
// get new objects, and slots past the snapshot's counts are emptied. Loose points are always
// made anew, in no slot (index -1). The fast step method carries nothing that decides a
// result from one step to the next (its grid and batches are made again by every step), so the
// steps after a restore are bit for bit the steps after the save, in any world: the one saved,
// or another, which becomes a copy of it.
// Throws nothing for a snapshot that savesnapshot made or decodesnapshot accepted.
void restoresnapshot(World& world, const WorldSnapshot& from);
void restoresnapshot(const WorldSnapshot& from);  // into the default world

}  // namespace pondfall
