// Compares two PNG pictures pixel by pixel, so that a test can tell how far a new rendering
// strays from a committed one.
// Usage: picturediff EXPECTED.png ACTUAL.png
// Exit status 0: the same size and every pixel equal. 1: they differ, with one line saying how
// many pixels differ, in what rectangle and by how much. 2: bad arguments or an unreadable file.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/image.h"

namespace pondfall {
namespace {

struct Difference {
  long pixels = 0;
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;  // around the differing pixels
  int largest = 0;  // the largest difference in one channel
};

void include(Difference& d, int x, int y) {
  d.left = std::min(d.left, x);
  d.right = std::max(d.right, x);
  d.top = std::min(d.top, y);
  d.bottom = std::max(d.bottom, y);
  ++d.pixels;
}

Difference compare(const Image& a, const Image& b) {
  Difference d;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * a.width + x) * 4;
      int largest = 0;
      for (int c = 0; c < 4; ++c)
        largest = std::max(largest, std::abs(a.rgba[at + c] - b.rgba[at + c]));
      if (largest == 0) continue;
      include(d, x, y);
      d.largest = std::max(d.largest, largest);
    }
  }
  return d;
}

}  // namespace
}  // namespace pondfall

int main(int argc, char** argv) {
  using namespace pondfall;
  if (argc != 3) {
    std::fprintf(stderr, "usage: picturediff EXPECTED.png ACTUAL.png\n");
    return 2;
  }
  // Flags 0: the pixels as stored, with no black made transparent.
  const ImageHandle expected = loadimage(argv[1], 0);
  const ImageHandle actual = loadimage(argv[2], 0);
  if (!expected || !actual) return 2;
  if (expected->width != actual->width || expected->height != actual->height) {
    std::printf("%s is %d x %d, %s is %d x %d\n", argv[1], expected->width, expected->height,
                argv[2], actual->width, actual->height);
    return 1;
  }
  const Difference d = compare(*expected, *actual);
  if (d.pixels == 0) return 0;
  std::printf("%ld of %ld pixels differ, within x %d..%d, y %d..%d, by up to %d in a channel\n",
              d.pixels, static_cast<long>(expected->width) * expected->height, d.left, d.right,
              d.top, d.bottom, d.largest);
  return 1;
}
