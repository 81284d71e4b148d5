#include "physics/constraint.h"

#include <cmath>

#include "physics/massshare.h"
#include "physics/verlet.h"
#include "physics/world.h"

namespace pondfall {

// The rest length taken from the points' current distance is the one value of the world
// computed in double; it is then stored as a float like every other.
static float currentdistance(const Verlet& a, const Verlet& b) {
  const double dx = static_cast<double>(a.X) - static_cast<double>(b.X);
  const double dy = static_cast<double>(a.Y) - static_cast<double>(b.Y);
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

std::shared_ptr<Constraint> Constraint::Create(std::shared_ptr<Verlet> v1,
                                               std::shared_ptr<Verlet> v2, float elasticity,
                                               float length) {
  auto c = std::make_shared<Constraint>();
  c->v1 = std::move(v1);
  c->v2 = std::move(v2);
  c->Length = length >= 0.0f ? length : currentdistance(*c->v1, *c->v2);
  c->Elasticity = elasticity;
  constraints.enter(c);
  return c;
}

int Constraint::hide() { hidden = 1; return 0; }
int Constraint::show() { hidden = 0; return 0; }
int Constraint::remove() { constraints.remove(*this); return 0; }

// One end's move along the half offset h: a full-strength pass corrects the whole error,
// a softened one divides the correction by k.
static float correction(float e, float h, float share, bool full, float k) {
  const float move = e * h * share;
  return full ? move : move / k;
}

// Moves both ends toward the rest length, each by the other's mass share.
static void relax(Constraint& c, bool full, float k) {
  Verlet& a = *c.v1;
  Verlet& b = *c.v2;
  const MassShares share = massshares(a.mass, b.mass);
  const float dx = a.X - b.X;
  const float dy = a.Y - b.Y;
  const float d = std::sqrt(dx * dx + dy * dy);
  const float e = d == 0.0f ? 0.0f : (d - c.Length) / d;
  const float hx = dx * 0.5f;
  const float hy = dy * 0.5f;
  if (a.active == 1) {
    a.X = a.X - correction(e, hx, share.b, full, k);
    a.Y = a.Y - correction(e, hy, share.b, full, k);
  }
  if (b.active == 1) {
    b.X = b.X + correction(e, hx, share.a, full, k);
    b.Y = b.Y + correction(e, hy, share.a, full, k);
  }
  a.Collided = 0;
  b.Collided = 0;
}

int relaxconstraints() {
  const int passes = iterations;
  for (int p = 1; p <= passes; ++p) {
    const int m = constraintcount;
    // An elasticity of exactly 1 corrects a twentieth in the early passes and all of the
    // error in the last four; any other elasticity divides every correction by its value.
    const bool lastfour = p > iterations - 4;
    for (int j = 0; j < m; ++j) {
      Constraint& c = *constraints[j];
      if (c.Elasticity == 1.0f) {
        relax(c, lastfour, 20.0f);
      } else {
        relax(c, false, c.Elasticity);
      }
    }
  }
  return 0;
}

}  // namespace pondfall
