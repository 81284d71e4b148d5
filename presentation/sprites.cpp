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
  setrotation(s.rotationoffset - heading(*s.c));
  const float mx = (s.c->v1->X + s.c->v2->X) / 2.0f;
  const float my = (s.c->v1->Y + s.c->v2->Y) / 2.0f;
  drawimage(s.image, screenx(mx), screeny(my), 0);
}

}  // namespace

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
  s->rotationoffset = flag == 1 && s->c ? heading(*s->c) : 0.0f;
  s->r = r;
  s->g = g;
  s->b = b;
  s->alph = alpha;
  s->sclx = sclx;
  s->scly = scly;
  s->blendmode = blendmode;
  physicsimages.push_back(s);
  return s;
}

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
