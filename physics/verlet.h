// Verlet: a point mass. A circle with a position and a previous position; its velocity is
// formed anew in every step from the difference of the two (position-based motion).
// Reference: docs/physics.md.
#pragma once

#include <memory>

#include "physics/world.h"

namespace pondfall {

// The platform's loaded image; the physics only carries the handle for the point view.
struct Image;
using ImageHandle = std::shared_ptr<Image>;

// A point's values: every field of a Verlet but its slot, its image and its world, as plain
// data. A snapshot keeps a point as one of these, and the list of its fields
// (physics/snapshotfields.h) walks them to encode, check and checksum them.
struct PointValues {
  float X = 0.0f;       // position, pixels, y growing downward
  float Y = 0.0f;
  float OX = 0.0f;      // previous position
  float OY = 0.0f;
  float VX = 0.0f;      // displacement applied by the latest integration
  float VY = 0.0f;
  float Siz = 0.0f;     // radius
  int Collided = 0;     // 1 after a wall contact; cleared by integration and by relaxation
  int ID = 0;           // collision group: equal IDs never touch
  float mass = 0.0f;    // weight in the sharing of corrections
  int active = 1;       // exactly 1: the point moves; anything else: fixed
  float fricap = 0.0f;  // factor on the velocity at the next integration, lowered by contacts
  float friccr = 0.0f;  // friction carried: taken off the fricap of every point it touches
  int done = 0;         // mark used inside movepoints; 0 at all other times
  int hidden = 0;       // point view: 1 = drawn, 0 = not drawn (the opposite of Constraint)
  int ghost = 0;        // non-zero: no point contacts and no wall contacts
  float angle = 0.0f;   // appearance, used only by the point view
  float alph = 1.0f;
  float sclx = 1.0f;
  float scly = 1.0f;
  int r = 255;
  int g = 255;
  int b = 255;
  int blendmode = 3;
};

struct Verlet : PointValues {
  int index = 0;                    // slot in its world's verlets
  ImageHandle image;                // sprite for the point view; empty when none
  std::shared_ptr<WorldHome> home;  // the world it was made in; empty for one made by hand

  // Makes a point and enters it into the world's verlets. The velocity terms (vx, vy) set the
  // previous position to (x + vx, y + vy), so the point starts with the displacement (-vx, -vy).
  // Raises maxdiameter so that every created radius r satisfies 2r <= maxdiameter.
  // Throws std::length_error when verlets is full. Without a world: the default world.
  static std::shared_ptr<Verlet> Create(World& world, float x, float y, float radius, float mass,
                                        int id, int active, float vx, float vy, float friction);
  static std::shared_ptr<Verlet> Create(float x, float y, float radius, float mass, int id,
                                        int active, float vx, float vy, float friction);

  int hide();
  int show();
  int setfriction(float f);
  int setmass(float m);
  int activate();
  int deactivate();
  int setghost();
  int unghost();
  int setradius(float r);  // does not raise maxdiameter
  int setvelocity(float vx, float vy);
  int addvelocity(float vx, float vy);
  int attachimage(ImageHandle handle);
  int rotate(float a);
  int setangle(float a);
  int blend(int mode);
  int color(int r, int g, int b);
  int scale(float sx, float sy);
  int alpha(float a);
  // Swap-removal from the verlets of the world it is in. Does nothing when the point is not
  // live there. The point's constraints and segments still refer to it and still move it.
  int remove();
};

}  // namespace pondfall
