// A snapshot: the whole world as plain data, copied out of the objects, so that a program can
// go back to a moment (undo, a rewind) and step on from it to exactly the same worlds again, or
// keep it as bytes (physics/snapshotbytes.h).
//
// Objects refer to points by number: numbers below `slots` are slots of verlets, the rest name
// the loose points that follow them, points that have left verlets but that a live constraint
// or segment still holds (and relaxation still moves). Images are not data: a snapshot holds
// none. A refilled point keeps the image it has, a made one has none.
// Reference: docs/physics.md.
#pragma once

#include <vector>

#include "physics/world.h"

namespace pondfall {

// Every field of a Verlet but its slot, which is its place in the list, and its image.
struct PointValues {
  float X = 0.0f, Y = 0.0f, OX = 0.0f, OY = 0.0f, VX = 0.0f, VY = 0.0f, Siz = 0.0f;
  int Collided = 0, ID = 0;
  float mass = 0.0f;
  int active = 1;
  float fricap = 0.0f, friccr = 0.0f;
  int done = 0, hidden = 0, ghost = 0;
  float angle = 0.0f, alph = 1.0f, sclx = 1.0f, scly = 1.0f;
  int r = 255, g = 255, b = 255, blendmode = 3;
};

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

// The world parameters and every other global a step reads, the step method among them.
struct WorldParameters {
  float gravx = 0.0f, gravy = 0.07f, damping = 1.0f, contactpush = 1.0f;
  int iterations = 10;
  int maxdiameter = 0;
  int worldleft = 0, worldright = 0, worldtop = 0, worldbottom = 0;
  int activeleft = 0, activeright = 0, activetop = 0, activebottom = 0;
  float crossx = 0.0f, crossy = 0.0f, crossu = 0.0f, crossv = 0.0f;
  StepMethod stepmethod = StepMethod::fast;
};

struct WorldSnapshot {
  WorldParameters parameters;
  int slots = 0;  // the live points, points[0 .. slots - 1], in slot order
  // Then the loose points, in the order the constraints and then the segments first name them.
  std::vector<PointValues> points;
  std::vector<ConstraintValues> constraints;  // in slot order
  std::vector<SegmentValues> segments;        // in slot order
};

// The whole world now. Reuses the room `into` has: saving again into the same snapshot
// allocates nothing while the world has no loose points and has not grown.
// Every constraint and segment must hold its two points, as Create makes them.
void savesnapshot(WorldSnapshot& into);

// Makes the snapshot's world the current one. Objects of live slots are refilled in place (a
// reference to the point in slot i names slot i's point afterwards); slots past the live ones
// get new objects, and slots past the snapshot's counts are emptied. Loose points are always
// made anew, in no slot (index -1). The fast step method carries nothing that decides a
// result from one step to the next (its grid and batches are made again by every step), so the
// steps after a restore are bit for bit the steps after the save, in any world.
// Throws nothing for a snapshot that savesnapshot made or decodesnapshot accepted.
void restoresnapshot(const WorldSnapshot& from);

}  // namespace pondfall
