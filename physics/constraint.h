// Constraint: ties two points to a rest length. relaxconstraints, the second phase of a step,
// moves each constraint's points along the line between them toward that length.
// Reference: docs/physics.md.
#pragma once

#include <memory>

#include "physics/world.h"

namespace pondfall {

struct Constraint {
  int index = 0;                    // slot in its world's constraints
  std::shared_ptr<Verlet> v1;       // the constraint keeps both points alive
  std::shared_ptr<Verlet> v2;
  float Length = 0.0f;              // rest length, pixels
  float Elasticity = 0.0f;          // exactly 1: soft passes then full passes; otherwise a divisor
  int hidden = 0;                   // 1 = left out of the wireframe view (the opposite of Verlet)
  std::shared_ptr<WorldHome> home;  // the world it was made in

  // Makes a constraint and enters it into the world's constraints. Elasticity comes before
  // length. A negative length takes the points' current distance, computed in double.
  // Throws std::length_error when constraints is full, std::invalid_argument for a point of
  // another world. Without a world: the default world.
  static std::shared_ptr<Constraint> Create(World& world, std::shared_ptr<Verlet> v1,
                                            std::shared_ptr<Verlet> v2, float elasticity,
                                            float length);
  static std::shared_ptr<Constraint> Create(std::shared_ptr<Verlet> v1, std::shared_ptr<Verlet> v2,
                                            float elasticity, float length);

  int hide();
  int show();
  // Swap-removal from the constraints of the world it is in; the points stay. Does nothing
  // when not live there.
  int remove();
};

// The second phase of a step: `iterations` passes over all constraints. An elasticity-1
// constraint corrects 1/20 of its error in each pass but the last four, which correct it all.
int relaxconstraints(World& world);
int relaxconstraints();

}  // namespace pondfall
