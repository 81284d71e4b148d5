// The world's state: the tables and the parameters, and their reset. The step lives in
// step.cpp and the box rules in worldbox.cpp, so that nothing here needs the phases.
#include "physics/world.h"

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

}  // namespace pondfall
