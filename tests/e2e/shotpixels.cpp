// Counts the duck-coloured and white pixels of a screenshot within a rectangle, so that a
// shell script can check what a window showed.
// Usage: shotpixels FILE.png X Y WIDTH HEIGHT
// Prints: yellow COUNT CENTREX CENTREY white COUNT   (the centre of the yellow pixels, or -1 -1)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/image.h"

namespace pondfall {

// The sprite's body, wing and beak colours; the pale highlight and the white eye glint are not.
bool isyellow(int r, int g, int b) { return r >= 180 && g >= 120 && b <= 110; }
bool iswhite(int r, int g, int b) { return r >= 200 && g >= 200 && b >= 200; }

struct Counts {
  long yellow = 0;
  long yellowx = 0;  // sums of the yellow pixels' coordinates
  long yellowy = 0;
  long white = 0;
};

Counts countpixels(const Image& image, int left, int top, int width, int height) {
  Counts counts;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      if (isyellow(p[0], p[1], p[2])) {
        ++counts.yellow;
        counts.yellowx += x;
        counts.yellowy += y;
      }
      if (iswhite(p[0], p[1], p[2])) ++counts.white;
    }
  }
  return counts;
}

}  // namespace pondfall

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: shotpixels FILE.png X Y WIDTH HEIGHT\n");
    return 2;
  }
  // Flags 0: black stays black, since the loader's masking would only touch alpha anyway.
  const pondfall::ImageHandle image = pondfall::loadimage(argv[1], 0);
  if (!image) return 1;
  const int rect[4] = {std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                       std::atoi(argv[5])};
  const pondfall::Counts c = pondfall::countpixels(*image, rect[0], rect[1], rect[2], rect[3]);
  const long cx = c.yellow ? c.yellowx / c.yellow : -1;
  const long cy = c.yellow ? c.yellowy / c.yellow : -1;
  std::printf("yellow %ld %ld %ld white %ld\n", c.yellow, cx, cy, c.white);
  return 0;
}
