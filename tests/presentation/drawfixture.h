// An open 800 x 600 window, an empty world, the initial camera with its zoom centre in the
// middle of the window, no sprites, the default drawing state, and a record of everything drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "physics/physics.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "platform/window.h"
#include "presentation/camera.h"
#include "presentation/sprites.h"
#include "presentation/wireframe.h"

namespace pondfall {

class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(openwindow(800, 600, 0, 60, 0));
    resetworld();
    worldleft = activeleft = -1000;
    worldright = activeright = 1000;
    worldtop = activetop = -1000;
    worldbottom = activebottom = 1000;
    resetcamera();
    zoomcenterx = 400.0f;
    zoomcentery = 300.0f;
    physicsimages.clear();
    setdefaultdrawstate();
    clearscreen();
    recorddrawing(&calls);
  }
  void TearDown() override {
    recorddrawing(nullptr);
    physicsimages.clear();
    resetworld();
    resetcamera();
    closewindow();
  }

  // A state that differs from the default in every setting.
  static void setoddstate() {
    setrotation(33.0f);
    setscale(2.0f, 3.0f);
    setcolor(10, 20, 30);
    setalpha(0.25f);
    setblend(5);
  }

  std::vector<DrawCall> ofkind(DrawCall::Kind kind) const {
    std::vector<DrawCall> out;
    for (const auto& c : calls) {
      if (c.kind == kind) out.push_back(c);
    }
    return out;
  }

  static std::shared_ptr<Verlet> point(float x, float y, float radius) {
    return Verlet::Create(x, y, radius, 1.0f, 1, 1, 0.0f, 0.0f, 0.0f);
  }

  // A square image of one opaque colour, anchored at its centre as the game loads its images.
  static ImageHandle square(int size, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto image = std::make_shared<Image>();
    image->width = size;
    image->height = size;
    for (int i = 0; i < size * size; ++i) image->rgba.insert(image->rgba.end(), {r, g, b, 255});
    image->anchorx = static_cast<float>(size) * 0.5f;
    image->anchory = static_cast<float>(size) * 0.5f;
    return image;
  }

  // One pixel of the back buffer as r, g, b.
  static std::vector<int> pixel(int x, int y) {
    const Pixels frame = readbackbuffer();
    const auto at = static_cast<std::size_t>((y * frame.width + x) * 4);
    return {frame.rgba[at], frame.rgba[at + 1], frame.rgba[at + 2]};
  }

  std::vector<DrawCall> calls;
  const DrawState defaultstate{};
};

}  // namespace pondfall
