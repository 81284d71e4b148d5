// Whether every duck is in the pond, as a person looking at it would judge. The two ghosts that
// carry the picture take no wall contacts and may lie anywhere, and under a pile a small body
// point sinks a few pixels into a wall by the ordinary contacts (6 at worst in the default
// pond), so a duck is in when its eight body points' centre is inside the pond and none of them
// lies more than 8 pixels past a wall's line. Every coordinate of every point must be finite.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/duck.h"
#include "game/pond.h"
#include "physics/physics.h"

namespace pondfall {

inline constexpr float sinkallowed = 8.0f;

// How far p lies past the pond's walls (negative: inside).
inline float pastwalls(const Verlet& p, const Pond& pond) {
  return std::max(
      {-p.X, p.X - static_cast<float>(pond.width), p.Y - static_cast<float>(pond.height)});
}

inline bool finite(const Verlet& p) {
  return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.OX) && std::isfinite(p.OY);
}

// Empty when every duck is in; else what is wrong with the first duck that is not.
inline std::string duckoutside(const Pond& pond) {
  for (int group = firstduckgroup; group < duckcount; ++group) {
    const std::string duck = "duck " + std::to_string(group - firstduckgroup) + ": ";
    float x = 0.0f, y = 0.0f, worst = -1e9f;
    int points = 0;
    for (int i = 0; i < verletcount; ++i) {
      const Verlet& p = *verlets[i];
      if (p.ID != group) continue;
      if (!finite(p)) return duck + "a coordinate of slot " + std::to_string(i) + " is not finite";
      if (p.ghost != 0) continue;
      x += p.X;
      y += p.Y;
      worst = std::max(worst, pastwalls(p, pond));
      ++points;
    }
    x /= static_cast<float>(points);
    y /= static_cast<float>(points);
    if (x <= 0.0f || x >= static_cast<float>(pond.width) || y >= static_cast<float>(pond.height)) {
      return duck + "its centre (" + std::to_string(x) + ", " + std::to_string(y) +
             ") is outside the pond";
    }
    if (worst > sinkallowed) {
      return duck + "a body point lies " + std::to_string(worst) + " pixels past a wall";
    }
  }
  return "";
}

}  // namespace pondfall
