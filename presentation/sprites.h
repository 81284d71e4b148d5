// Constraint-bound sprites: an image that rides on one distance constraint, drawn centred on
// the midpoint of its two points and turned as the constraint turns, so a soft body shows as
// one picture.
//
//   auto s = PhysicsImage::Create(c, image, 255, 255, 255, 1.0f, 1.0f, 1.0f, 3, 1);
//   drawsprites();  // every frame
#pragma once

#include <memory>
#include <vector>

namespace pondfall {

struct Constraint;
struct Image;
using ImageHandle = std::shared_ptr<Image>;

struct PhysicsImage {
  std::shared_ptr<Constraint> c;  // ridden on, only read; keeps the constraint alive
  float rotationoffset = 0.0f;    // degrees; drawn rotation is rotationoffset - heading(c)
  ImageHandle image;              // frame 0 is drawn; may be shared by many sprites
  float alph = 0.0f;
  int r = 0;
  int g = 0;
  int b = 0;
  float sclx = 0.0f;              // image scale before the zoom
  float scly = 0.0f;
  int blendmode = 0;

  // Makes a sprite and appends it to physicsimages. With flag exactly 1 the rotation offset
  // is the constraint's heading now, so the sprite starts unturned; with any other flag it
  // is 0, so the image's downward axis points from c's v2 to its v1.
  static std::shared_ptr<PhysicsImage> Create(std::shared_ptr<Constraint> c, ImageHandle image,
                                              int r, int g, int b, float alpha, float sclx,
                                              float scly, int blendmode, int flag);

  int rotate(int deg);  // deg degrees further clockwise
  int scale(float sx, float sy);
  int alpha(float a);
  int blend(int mode);
  int color(int r, int g, int b);
  // Unlinks the first entry of physicsimages that is this sprite, keeping the order of the
  // rest; does nothing when it is not listed. The list may hold the last reference to it.
  int remove();
};

// Every sprite, in creation order: later sprites are drawn over earlier ones.
extern std::vector<std::shared_ptr<PhysicsImage>> physicsimages;

// The direction from c's v2 to its v1 in degrees, -180 to 180, measured from the downward
// y axis toward the x axis: atan2 with the x difference first, worked in float. 0 when v1 is
// straight below v2, 90 when it is to the right; coincident points give 0.
float heading(const Constraint& c);

// Whether the sprite, drawn as the sprite pass draws it now, shows a pixel at window point
// (x, y): one whose alpha, times the sprite's own, is at least one half. False without a
// constraint or an image. Worked in double, so the answer does not hang on the last bit of a
// platform's trigonometry.
bool spritecovers(const PhysicsImage& s, float x, float y);

// The sprite pass. An entry without a constraint or without an image draws nothing (for
// instance every duck when the duck picture failed to load). Leaves the default drawing state.
int drawsprites();

// The whole scene: constraint lines, points, wall lines, then the sprites on top.
int drawall();

}  // namespace pondfall
