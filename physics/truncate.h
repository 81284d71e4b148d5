// Float-to-integer conversion as the whole system uses it: truncation toward zero.
// A plain cast is undefined for NaN, infinities and values beyond the int range; here those
// have fixed results instead: NaN gives 0, and values beyond the range saturate at its ends.
#pragma once

#include <climits>

namespace pondfall {

constexpr int truncatetoint(float v) {
  if (!(v == v)) return 0;  // NaN
  if (v >= 2147483648.0f) return INT_MAX;
  if (v < -2147483648.0f) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace pondfall
