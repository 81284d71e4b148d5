// Uses the platform layer and the presentation through their installed headers; the static
// libraries bring SDL2 and libpng, which must come along when this program links. Writes a tiny
// PNG, reads it back, and passes over an empty sprite list.
#include <cstdint>
#include <cstdio>

#include "platform/image.h"
#include "presentation/sprites.h"

int main() {
  using namespace pondfall;
  const std::uint8_t rgba[] = {255, 200, 0, 255, 0, 0, 0, 255};
  if (!savepng("tiny.png", 2, 1, rgba)) return 1;
  const ImageHandle image = loadimage("tiny.png", 0);
  if (!image || image->width != 2 || image->height != 1) {
    std::fprintf(stderr, "tiny.png: not read back as 2 x 1 pixels\n");
    return 1;
  }
  drawsprites();
  std::puts("read back 2 x 1");
  return 0;
}
