#include "physics/constraint.h"

#include <cmath>

#include "physics/verlet.h"
#include "physics/worldedit.h"

namespace pondfall {

// The rest length taken from the points' current distance is the one value of the world
// computed in double; it is then stored as a float like every other.
static float currentdistance(const Verlet& a, const Verlet& b) {
  const double dx = static_cast<double>(a.X) - static_cast<double>(b.X);
  const double dy = static_cast<double>(a.Y) - static_cast<double>(b.Y);
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

std::shared_ptr<Constraint> Constraint::Create(World& world, std::shared_ptr<Verlet> v1,
                                               std::shared_ptr<Verlet> v2, float elasticity,
                                               float length) {
  // Refused before anything is made: a constraint must not tie two worlds together.
  checkhome(world, *v1, "Constraint::Create");
  checkhome(world, *v2, "Constraint::Create");
  auto c = std::make_shared<Constraint>();
  c->v1 = std::move(v1);
  c->v2 = std::move(v2);
  c->Length = length >= 0.0f ? length : currentdistance(*c->v1, *c->v2);
  c->Elasticity = elasticity;
  admit(world, c);
  return c;
}

std::shared_ptr<Constraint> Constraint::Create(std::shared_ptr<Verlet> v1, std::shared_ptr<Verlet> v2,
                                               float elasticity, float length) {
  return Create(defaultworld, std::move(v1), std::move(v2), elasticity, length);
}

int Constraint::hide() { hidden = 1; return 0; }
int Constraint::show() { hidden = 0; return 0; }
int Constraint::remove() { removefromhome(*this); return 0; }

}  // namespace pondfall
