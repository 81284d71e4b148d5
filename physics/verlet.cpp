/*
 * Makes points and edits them in place. Creation fills in a new point, enters it into a world's
 * table and then widens that world's contact reach if the radius needs it. The setters write
 * straight to the fields with no range check and return 0, so a change takes effect when a step or
 * the point view next reads the field.
 */
#include "physics/verlet.h"

#include "physics/truncate.h"
#include "physics/worldedit.h"

namespace pondfall {

// Keeps 2r <= maxdiameter for every created radius, so the broad phase never rejects a real
// contact. The value only ever grows.
static void widenbroadphase(World& world, float radius) {
  if (radius * 2.0f > static_cast<float>(world.maxdiameter)) {
    // One is added before truncation so the whole number still covers the diameter: radius 10.3
    // against 20 gives 21.6, kept as 21, which holds 20.6.
    world.maxdiameter = truncatetoint(radius * 2.0f + 1.0f);
  }
}

std::shared_ptr<Verlet> Verlet::Create(World& world, float x, float y, float radius, float mass,
                                       int id, int active, float vx, float vy, float friction) {
  auto p = std::make_shared<Verlet>();
  p->X = x;
  p->Y = y;
  p->OX = x + vx;
  p->OY = y + vy;
  p->Siz = radius;
  p->Collided = 0;
  p->ID = id;
  p->mass = mass;
  p->VX = 0.0f;
  p->VY = 0.0f;
  p->active = active;
  p->friccr = friction;
  p->done = 0;
  // Full velocity at the first integration; the field's default of 0 would cancel it.
  p->fricap = 1.0f;
  p->hidden = 1;
  // Throws when the table is full, before maxdiameter is touched.
  admit(world, p);
  widenbroadphase(world, radius);
  return p;
}

std::shared_ptr<Verlet> Verlet::Create(float x, float y, float radius, float mass, int id,
                                       int active, float vx, float vy, float friction) {
  return Create(defaultworld, x, y, radius, mass, id, active, vx, vy, friction);
}

int Verlet::hide() { hidden = 0; return 0; }
int Verlet::show() { hidden = 1; return 0; }
int Verlet::setfriction(float f) { friccr = f; return 0; }
int Verlet::setmass(float m) { mass = m; return 0; }
int Verlet::activate() { active = 1; return 0; }
int Verlet::deactivate() { active = 0; return 0; }
int Verlet::setghost() { ghost = 1; return 0; }
int Verlet::unghost() { ghost = 0; return 0; }
int Verlet::setradius(float radius) { Siz = radius; return 0; }

int Verlet::setvelocity(float vx, float vy) {
  // The sign is opposite to Create's: with X at 100, vx 3 puts OX at 97 here but at 103 there.
  OX = X - vx;
  OY = Y - vy;
  return 0;
}

int Verlet::addvelocity(float vx, float vy) {
  OX = OX - vx;
  OY = OY - vy;
  return 0;
}

int Verlet::attachimage(ImageHandle handle) { image = std::move(handle); return 0; }
int Verlet::rotate(float a) { angle = angle + a; return 0; }
int Verlet::setangle(float a) { angle = a; return 0; }
int Verlet::blend(int mode) { blendmode = mode; return 0; }

int Verlet::color(int red, int green, int blue) {
  r = red;
  g = green;
  b = blue;
  return 0;
}

int Verlet::scale(float sx, float sy) {
  sclx = sx;
  scly = sy;
  return 0;
}

int Verlet::alpha(float a) { alph = a; return 0; }
int Verlet::remove() { removefromhome(*this); return 0; }

}  // namespace pondfall
