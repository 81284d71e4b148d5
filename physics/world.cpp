#include "physics/world.h"

#include "physics/constraint.h"
#include "physics/pointcontacts.h"
#include "physics/polyseg.h"
#include "physics/verlet.h"
#include "physics/wallcontacts.h"

namespace pondfall {

Table<Verlet, verletcapacity> verlets("verlets");
Table<Constraint, constraintcapacity> constraints("constraints");
Table<Polyseg, polysegcapacity> polysegs("polysegs");
const int& verletcount = verlets.count();
const int& constraintcount = constraints.count();
const int& polysegcount = polysegs.count();

float gravx = 0.0f;
float gravy = 0.07f;
float damping = 1.0f;
float contactpush = 1.0f;
int iterations = 10;
int maxdiameter = 0;
StepMethod stepmethod = StepMethod::fast;

int worldleft = 0, worldright = 0, worldtop = 0, worldbottom = 0;
int activeleft = 0, activeright = 0, activetop = 0, activebottom = 0;

void allocatetables() {
  verlets.clear();
  constraints.clear();
  polysegs.clear();
}

void resetworld() {
  allocatetables();
  gravx = 0.0f;
  gravy = 0.07f;
  damping = 1.0f;
  contactpush = 1.0f;
  iterations = 10;
  maxdiameter = 0;
  worldleft = worldright = worldtop = worldbottom = 0;
  activeleft = activeright = activetop = activebottom = 0;
  crossx = crossy = crossu = crossv = 0.0f;
}

int clamptoworld(Verlet& p) {
  if (p.X + p.Siz > static_cast<float>(worldright)) {
    p.OX = p.X;
    p.X = static_cast<float>(worldright) - p.Siz;
  } else if (!(p.X - p.Siz >= static_cast<float>(worldleft))) {  // also catches NaN
    p.OX = p.X;
    p.X = static_cast<float>(worldleft) + p.Siz;
  }
  if (p.Y + p.Siz > static_cast<float>(worldbottom)) {
    p.OY = p.Y;
    p.Y = static_cast<float>(worldbottom) - p.Siz;
  } else if (!(p.Y - p.Siz >= static_cast<float>(worldtop))) {
    p.OY = p.Y;
    p.Y = static_cast<float>(worldtop) + p.Siz;
  }
  return 0;
}

bool inactiveregion(const Verlet& p) {
  return p.X < static_cast<float>(activeright) && p.X > static_cast<float>(activeleft) &&
         p.Y > static_cast<float>(activetop) && p.Y < static_cast<float>(activebottom);
}

int stepworld(int n) {
  for (int k = 1; k <= n; ++k) {
    movepoints();
    relaxconstraints();
    collidewalls();
  }
  return 0;
}

}  // namespace pondfall
