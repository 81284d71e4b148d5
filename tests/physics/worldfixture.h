// A fresh, empty world for every test, with a box and an active region wide enough to stay
// out of the way unless a test narrows them, and no gravity.
#pragma once

#include <gtest/gtest.h>

#include "physics/physics.h"

namespace pondfall {

class Fresh : public ::testing::Test {
 protected:
  void SetUp() override {
    resetworld();
    worldleft = activeleft = -1000;
    worldright = activeright = 1000;
    worldtop = activetop = -1000;
    worldbottom = activebottom = 1000;
    gravy = 0.0f;
  }
  void TearDown() override { resetworld(); }

  // A plain body point: active, at rest, carrying no friction.
  static std::shared_ptr<Verlet> point(float x, float y, float radius = 11.0f, float mass = 1.0f,
                                       int id = 1) {
    return Verlet::Create(x, y, radius, mass, id, 1, 0.0f, 0.0f, 0.0f);
  }
};

}  // namespace pondfall
