// How a correction between two points is shared: each point's mass over the pair's sum,
// times 2, so the two shares add up to 2.
#pragma once

namespace pondfall {

struct MassShares {
  float a;  // share of the first point's mass
  float b;  // share of the second point's mass
};

// A pair whose masses sum to 0 gives no weighting; it shares equally instead of dividing by
// zero and turning both positions into NaN.
inline MassShares massshares(float massa, float massb) {
  const float sum = massa + massb;
  if (sum == 0.0f) return {1.0f, 1.0f};
  return {massa / sum * 2.0f, massb / sum * 2.0f};
}

}  // namespace pondfall
