// The drawing layer: a persistent state (colour, alpha, blend mode, rotation, scale) that
// applies to everything drawn after it, and four primitives. Window pixels, origin top-left,
// y down. A point (lx, ly) relative to a shape's pivot lands at
//   (px + lx*sx*cos t - ly*sy*sin t,  py + lx*sx*sin t + ly*sy*cos t),
// with t the rotation in degrees, positive clockwise on the screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pondfall {

struct Image;
using ImageHandle = std::shared_ptr<Image>;

// Blend modes: 1 alpha test (alpha below one half dropped, the rest opaque), 2 opaque,
// 3 alpha blending, 4 additive, 5 multiplicative (source x destination, alpha unused).
// Any other value blends like 3.
struct DrawState {
  int r = 255, g = 255, b = 255;
  float alpha = 1.0f;
  int blend = 3;
  float rotation = 0.0f;
  float scalex = 1.0f, scaley = 1.0f;
  bool operator==(const DrawState&) const = default;
};

void setcolor(int r, int g, int b);  // each channel clamped to 0..255
void setalpha(float a);              // clamped to 0..1
void setblend(int mode);
void setrotation(float degrees);
void setscale(float sx, float sy);
const DrawState& drawstate();
// Back to DrawState's initial values: rotation 0, scale 1 x 1, white, alpha 1, blend mode 3.
// Every pass that changes the state leaves this one behind, so the next starts from it.
void setdefaultdrawstate();

// Frame `frame` (always 0 here) of the image with its anchor on (x, y); the pivot is the
// anchor. Bilinear filtering, tinted by the colour. An empty handle draws nothing.
void drawimage(const ImageHandle& image, float x, float y, int frame);
// A filled ellipse inscribed in the box at (x, y) of size w x h; the pivot is (x, y).
void drawoval(float x, float y, float w, float h);
// A one-pixel line; the pivot is the first end; lastpixel 1 also sets the pixel at the second end.
void drawline(float x1, float y1, float x2, float y2, int lastpixel);
// Text in the built-in 8 x 16 font, (x, y) the top-left of the first cell and the pivot of
// the whole line. Codes outside 32..127 are skipped without advancing.
void drawtext(const std::string& text, float x, float y);

// A record of every primitive drawn, with the state it was drawn in: for tests and tools
// that check what a frame drew without reading pixels. Pass nullptr to stop recording.
struct DrawCall {
  enum Kind { image, oval, line, text } kind = oval;
  float x = 0, y = 0, w = 0, h = 0;  // oval: the box; line: x, y to w, h; image, text: position
  int lastpixel = 0;
  const Image* picture = nullptr;
  std::string words;  // text: the string drawn
  DrawState state;
};
void recorddrawing(std::vector<DrawCall>* log);

}  // namespace pondfall
