/*
 * Draws images that ride on constraints, and tells whether a window point falls on a visible pixel
 * of one. Create appends to the shared list, drawsprites walks it in order and remove takes an
 * entry out. The hit test inverts the placement, turn and scale that drawsprite applies, so a
 * change to one needs its counterpart in the other.
 */
#include "presentation/sprites.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "physics/constraint.h"
#include "physics/verlet.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "presentation/camera.h"
#include "presentation/wireframe.h"

namespace pondfall {

std::vector<std::shared_ptr<PhysicsImage>> physicsimages;

namespace {

// Worked in float throughout: the float atan2, then one multiplication by a float constant.
constexpr float degreesperradian = 180.0f / std::numbers::pi_v<float>;

void drawsprite(const PhysicsImage& s) {
  setcolor(s.r, s.g, s.b);
  setalpha(s.alph);
  setblend(s.blendmode);
  setscale(s.sclx * zoomx, s.scly * zoomy);
  // Heading grows counterclockwise on screen while SDL turns clockwise, hence the subtraction:
  // with offset 0, heading 90 draws at -90.
  setrotation(s.rotationoffset - heading(*s.c));
  const float mx = (s.c->v1->X + s.c->v2->X) / 2.0f;
  const float my = (s.c->v1->Y + s.c->v2->Y) / 2.0f;
  drawimage(s.image, screenx(mx), screeny(my), 0);
}

// The image's alpha at pixel (column, row), 0 outside the image.
int alphaat(const Image& image, double column, double row) {
  if (!(column >= 0.0 && row >= 0.0)) return 0;  // NaN too
  if (column >= image.width || row >= image.height) return 0;
  const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width) +
                         static_cast<std::size_t>(column);
  // Four bytes a pixel, alpha last: column 3 of row 2 in an image 10 wide is pixel 23, byte 95.
  return image.rgba[at * 4 + 3];
}

}  // namespace

bool spritecovers(const PhysicsImage& s, float x, float y) {
  if (!s.c || !s.image) return false;
  const Image& image = *s.image;
  // Added and halved in float as in drawsprite, so both start from the same midpoint.
  const double mx = (s.c->v1->X + s.c->v2->X) / 2.0f;
  const double my = (s.c->v1->Y + s.c->v2->Y) / 2.0f;
  // From the window back into the picture: undo the placement, the turn, then the scale.
  const double dx = static_cast<double>(x) - screenx(static_cast<float>(mx));
  const double dy = static_cast<double>(y) - screeny(static_cast<float>(my));
  const double heading = std::atan2(static_cast<double>(s.c->v1->X - s.c->v2->X),
                                    static_cast<double>(s.c->v1->Y - s.c->v2->Y));
  const double turn = static_cast<double>(s.rotationoffset) * std::numbers::pi / 180.0 - heading;
  // The inverse rotation. At turn -90 and scale 1, a point 10 pixels above the midpoint (dx 0, dy
  // -10) gives across 10, down 0. Dividing by the signed scale undoes mirroring too, and a zero
  // scale yields infinity or NaN, which alphaat counts as outside.
  const double across = (dx * std::cos(turn) + dy * std::sin(turn)) / (s.sclx * zoomx);
  const double down = (dy * std::cos(turn) - dx * std::sin(turn)) / (s.scly * zoomy);
  const int alpha = alphaat(image, std::floor(image.anchorx + across),
                            std::floor(image.anchory + down));
  // Texel alpha 200 under sprite alpha 0.6 gives 120 and misses; under 0.7 it gives 140 and hits.
  return alpha * std::clamp(static_cast<double>(s.alph), 0.0, 1.0) >= 127.5;
}

float heading(const Constraint& c) {
  return std::atan2(c.v1->X - c.v2->X, c.v1->Y - c.v2->Y) * degreesperradian;
}

std::shared_ptr<PhysicsImage> PhysicsImage::Create(std::shared_ptr<Constraint> c,
                                                   ImageHandle image, int r, int g, int b,
                                                   float alpha, float sclx, float scly,
                                                   int blendmode, int flag) {
  auto s = std::make_shared<PhysicsImage>();
  s->c = std::move(c);
  s->image = std::move(image);
  // Reads s->c because the parameter c was emptied by the move above.
  s->rotationoffset = flag == 1 && s->c ? heading(*s->c) : 0.0f;
  s->r = r;
  s->g = g;
  s->b = b;
  s->alph = alpha;
  s->sclx = sclx;
  s->scly = scly;
  s->blendmode = blendmode;
  // The list shares ownership, so the sprite goes on being drawn even if the caller drops the
  // returned pointer.
  physicsimages.push_back(s);
  return s;
}

// Adds to the offset without wrapping, where scale, alpha, blend and color replace their values.
int PhysicsImage::rotate(int deg) {
  rotationoffset += static_cast<float>(deg);
  return 0;
}

int PhysicsImage::scale(float sx, float sy) {
  sclx = sx;
  scly = sy;
  return 0;
}

int PhysicsImage::alpha(float a) {
  alph = a;
  return 0;
}

int PhysicsImage::blend(int mode) {
  blendmode = mode;
  return 0;
}

int PhysicsImage::color(int red, int green, int blue) {
  r = red;
  g = green;
  b = blue;
  return 0;
}

int PhysicsImage::remove() {
  auto listed = std::find_if(physicsimages.begin(), physicsimages.end(),
                             [this](const auto& entry) { return entry.get() == this; });
  // The erase may release the last reference to this sprite, so nothing of it is used after.
  if (listed != physicsimages.end()) physicsimages.erase(listed);
  return 0;
}

int drawsprites() {
  for (const auto& s : physicsimages) {
    if (!s || !s->c || !s->image) continue;
    drawsprite(*s);
  }
  setdefaultdrawstate();
  return 0;
}

int drawall() {
  drawconstraints();
  drawpoints();
  drawwalls();
  drawsprites();
  return 0;
}

}  // namespace pondfall
