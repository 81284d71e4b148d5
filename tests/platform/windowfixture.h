// A freshly opened 800 x 600 window on the virtual clock, with the default drawing state and
// a black back buffer, and functions that read its pixels.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/draw.h"
#include "platform/image.h"
#include "platform/window.h"

namespace pondfall {

using Colour = std::array<int, 4>;  // r, g, b, a as read back

constexpr std::uint32_t clockstart = 5000;

// The pixel at (x, y) of a frame read back, or of the back buffer as it is now.
inline Colour pixel(const Pixels& frame, int x, int y) {
  const std::uint8_t* p = &frame.rgba[(static_cast<std::size_t>(y) * frame.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}
inline Colour pixel(int x, int y) { return pixel(readbackbuffer(), x, y); }
inline bool lit(const Pixels& frame, int x, int y) {
  const Colour c = pixel(frame, x, y);
  return c[0] != 0 || c[1] != 0 || c[2] != 0;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    usevirtualclock(clockstart);
    setapptitle("Platform test");
    ASSERT_TRUE(openwindow(800, 600, 0, 60, 0));
    setdefaultdrawstate();
  }
  void TearDown() override {
    recorddrawing(nullptr);
    closewindow();
    userealclock();
  }
};

// An image of the given size, every texel `texel`, anchor at (0, 0).
inline ImageHandle solidimage(int width, int height, std::array<std::uint8_t, 4> texel,
                              bool filtered = false) {
  auto image = std::make_shared<Image>();
  image->width = width;
  image->height = height;
  image->filtered = filtered;
  for (int i = 0; i < width * height; ++i) {
    image->rgba.insert(image->rgba.end(), texel.begin(), texel.end());
  }
  return image;
}

}  // namespace pondfall
