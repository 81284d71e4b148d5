#include "physics/wallcontacts.h"

#include <algorithm>
#include <cmath>

#include "physics/polyseg.h"
#include "physics/verlet.h"
#include "physics/worldbox.h"
#include "physics/worldedit.h"

namespace pondfall {

int segmentscross(World& world, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                  float y4) {
  const float D = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
  if (D == 0.0f || std::isnan(D)) return 0;
  world.crossu = ((y1 - y3) * (x4 - x3) - (x1 - x3) * (y4 - y3)) / D;
  world.crossv = ((y1 - y3) * (x2 - x1) - (x1 - x3) * (y2 - y1)) / D;
  world.crossx = x1 + world.crossu * (x2 - x1);
  world.crossy = y1 + world.crossu * (y2 - y1);
  return world.crossu > 0.0f && world.crossu < 1.0f && world.crossv > 0.0f && world.crossv < 1.0f ? 1 : 0;
}

int segmentscross(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
  return segmentscross(defaultworld, x1, y1, x2, y2, x3, y3, x4, y4);
}

int linecircle(Pair a, Pair b, Pair c, float r, Pair hits[2]) {
  const float k = (b.second - a.second) / (b.first - a.first);
  const float t = b.second - k * b.first;
  const float qa = k * k + 1.0f;
  const float qb = 2.0f * k * (t - c.second) - 2.0f * c.first;
  const float qc = (t - c.second) * (t - c.second) + c.first * c.first - r * r;
  const float disc = qb * qb - 4.0f * qa * qc;
  if (disc > 0.0f) {
    const float s = std::sqrt(disc);
    const float u1 = (-qb + s) / (2.0f * qa);
    const float u2 = (-qb - s) / (2.0f * qa);
    hits[0] = {u1, k * u1 + t};
    hits[1] = {u2, k * u2 + t};
    return 2;
  }
  if (disc < 0.0f) return 0;
  // A tangent, or no number at all: one hit.
  const float u0 = -qb / (2.0f * qa);
  hits[0] = {u0, -qb * k / (2.0f * qa) + t};
  return 1;
}

Pair pushout(float m1, float m2, float c1, float c2, float r) {
  const float d1 = m1 - c1;
  const float d2 = m2 - c2;
  const float dist = std::sqrt(d1 * d1 + d2 * d2);
  if (dist < r && dist > 0.0f) return {m1 - d1 / dist * r, m2 - d2 / dist * r};
  return {c1, c2};
}

Pair pushacross(float m1, float m2, float c1, float c2, float r) {
  const float d1 = m1 - c1;
  const float d2 = m2 - c2;
  const float dist = std::sqrt(d1 * d1 + d2 * d2);
  if (dist > 0.0f) return {m1 + d1 / dist * r, m2 + d2 / dist * r};
  return {c1, c2};
}

// The cheap filter in front of the geometry: the segment's bounding box widened by R.
static bool nearsegment(const Verlet& p, const Polyseg& s, float R) {
  return p.X > std::min(s.X1, s.X2) - R && p.X < std::max(s.X1, s.X2) + R &&
         p.Y > std::min(s.Y1, s.Y2) - R && p.Y < std::max(s.Y1, s.Y2) + R;
}

// A point that touches the segment is pushed out to its radius on its own side; a point whose
// path crossed it is set back its radius on the side it came from. A path that crossed a
// shallow segment widens the circle to 3000, so the foot is found however far the point went.
static void touchsegment(World& world, Verlet& p, const Polyseg& s) {
  const int crossed = segmentscross(world, p.X, p.Y, p.OX, p.OY, s.X1, s.Y1, s.X2, s.Y2);
  const bool flip = s.flipped == 1;
  const Pair A = flip ? Pair{s.Y1, s.X1} : Pair{s.X1, s.Y1};
  const Pair B = flip ? Pair{s.Y2, s.X2} : Pair{s.X2, s.Y2};
  const Pair C = flip ? Pair{p.Y, p.X} : Pair{p.X, p.Y};
  const float radius = s.flipped == 0 && crossed ? 3000.0f : p.Siz;

  Pair hits[2];
  if (linecircle(A, B, C, radius, hits) != 2) return;
  const float m1 = (hits[1].first + hits[0].first) / 2.0f;
  const float m2 = (hits[1].second + hits[0].second) / 2.0f;
  const bool inspan = (m1 >= A.first && m1 <= B.first) || (m1 <= A.first && m1 >= B.first);
  if (!inspan) return;

  p.fricap = p.fricap - s.Friction - p.friccr;
  const Pair q = crossed ? pushacross(m1, m2, C.first, C.second, p.Siz)
                         : pushout(m1, m2, C.first, C.second, p.Siz);
  if (flip) {
    p.Y = q.first;
    p.X = q.second;
  } else {
    p.X = q.first;
    p.Y = q.second;
  }
  p.Collided = 1;
}

// One point against every segment: what pointwalls does, without its check of the point.
static void meetwalls(World& world, Verlet& p) {
  const int n = world.polysegs.count();
  // Doubled in 64 bits: the reach is an int that may be as large as int itself.
  const float R = static_cast<float>(2LL * world.maxdiameter);
  for (int i = 0; i < n; ++i) {
    const Polyseg& s = *world.polysegs[i];
    if (nearsegment(p, s, R)) touchsegment(world, p, s);
  }
}

int pointwalls(World& world, Verlet& p) {
  checkhome(world, p, "pointwalls");
  meetwalls(world, p);
  return 0;
}

int pointwalls(Verlet& p) { return pointwalls(defaultworld, p); }

int collidewalls(World& world) {
  const int n = world.verlets.count();
  for (int i = 0; i < n; ++i) {
    Verlet& p = *world.verlets[i];
    if (p.active != 1) continue;
    clampinbox(world, p);
    if (inregion(world, p) && p.ghost == 0) meetwalls(world, p);
  }
  return 0;
}

int collidewalls() { return collidewalls(defaultworld); }

}  // namespace pondfall
