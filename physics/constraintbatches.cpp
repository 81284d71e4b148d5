// The fast relaxation. What a pass does to one point is the sequence of corrections of the
// constraints that hold it, in table order; constraints that share no point can run in any
// order, and side by side, without changing a bit. So every step:
// - each constraint gets a level, one more than the highest level of the constraints before it
//   that share one of its points; constraints of one level share no point, and running the
//   levels in turn keeps every point's sequence of corrections;
// - what cannot change during the step (the mass shares, which end may move, the rest length,
//   the divisor) is worked out once instead of once per pass, and laid out densely, a column a
//   value, in the order the passes read it;
// - four constraints of a level are corrected at once in vector registers, with the very
//   operations of the scalar code: IEEE sums, products, quotients and square roots are
//   correctly rounded whether one lane is worked or four;
// - the points' positions are worked on in dense arrays and written back at the end.
#include "physics/constraintbatches.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "physics/constraint.h"
#include "physics/constraintpair.h"
#include "physics/verlet.h"
#include "physics/world.h"

namespace pondfall {

int relaxconstraintsreference();

namespace {

// The constraints as the passes read them, in level order, one column per value.
struct Links {
  std::array<int, constraintcapacity> a;  // slot of v1
  std::array<int, constraintcapacity> b;  // slot of v2
  std::array<float, constraintcapacity> length;
  std::array<float, constraintcapacity> sharea;  // v1's mass share, moving v2
  std::array<float, constraintcapacity> shareb;  // v2's mass share, moving v1
  std::array<float, constraintcapacity> elasticity;
  std::array<float, constraintcapacity> divisor;  // 20 for an elasticity of exactly 1
  std::array<int, constraintcapacity> soft;       // all ones unless an elasticity of exactly 1
  std::array<int, constraintcapacity> amoves;     // all ones when v1 is active
  std::array<int, constraintcapacity> bmoves;
};
Links links;

std::array<int, constraintcapacity> levelof;
std::array<int, constraintcapacity + 1> levelstart;  // the links of level l: [start l, start l+1)
std::array<int, constraintcapacity + 1> levelfill;
std::array<int, verletcapacity> lastlevel;
std::array<float, verletcapacity> xs;
std::array<float, verletcapacity> ys;

constexpr int allones = -1;

// The batched passes read points by their slots, so every constraint's points must be live.
// A point removed from verlets is still moved by its constraints; such a world is left to the
// reference.
bool allendslive(int m) {
  for (int j = 0; j < m; ++j) {
    const Constraint& c = *constraints[j];
    if (!verlets.holds(*c.v1) || !verlets.holds(*c.v2)) return false;
  }
  return true;
}

void putlink(int at, const Constraint& c) {
  const Verlet& a = *c.v1;
  const Verlet& b = *c.v2;
  const MassShares share = massshares(a.mass, b.mass);
  const bool elastic = c.Elasticity == 1.0f;
  links.a[at] = a.index;
  links.b[at] = b.index;
  links.length[at] = c.Length;
  links.sharea[at] = share.a;
  links.shareb[at] = share.b;
  links.elasticity[at] = c.Elasticity;
  links.divisor[at] = elastic ? 20.0f : c.Elasticity;
  links.soft[at] = elastic ? 0 : allones;
  links.amoves[at] = a.active == 1 ? allones : 0;
  links.bmoves[at] = b.active == 1 ? allones : 0;
}

// Levels, and the links in level order; returns the number of levels.
int schedule(int m, int n) {
  std::fill_n(lastlevel.begin(), n, 0);
  int levels = 0;
  for (int j = 0; j < m; ++j) {
    const Constraint& c = *constraints[j];
    const int a = c.v1->index, b = c.v2->index;
    const int level = std::max(lastlevel[a], lastlevel[b]);
    lastlevel[a] = lastlevel[b] = level + 1;
    levelof[j] = level;
    levels = std::max(levels, level + 1);
  }
  std::fill_n(levelstart.begin(), levels + 1, 0);
  for (int j = 0; j < m; ++j) ++levelstart[levelof[j] + 1];
  for (int l = 0; l < levels; ++l) levelstart[l + 1] += levelstart[l];
  std::copy_n(levelstart.begin(), levels, levelfill.begin());
  for (int j = 0; j < m; ++j) putlink(levelfill[levelof[j]]++, *constraints[j]);
  return levels;
}

void relaxone(int i, bool lastfour) {
  const int a = links.a[i], b = links.b[i];
  relaxends(xs[a], ys[a], xs[b], ys[b], links.length[i], {links.sharea[i], links.shareb[i]},
            links.amoves[i] != 0, links.bmoves[i] != 0,
            strengthof(links.elasticity[i], lastfour));
}

#if defined(__SSE2__)

__m128 gather4(const std::array<float, verletcapacity>& values, const int* slot) {
  return _mm_setr_ps(values[slot[0]], values[slot[1]], values[slot[2]], values[slot[3]]);
}

void scatter4(std::array<float, verletcapacity>& values, const int* slot, __m128 v) {
  alignas(16) float lane[4];
  _mm_store_ps(lane, v);
  for (int k = 0; k < 4; ++k) values[slot[k]] = lane[k];
}

__m128 select(__m128 mask, __m128 yes, __m128 no) {
  return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}

__m128 maskof(const std::array<int, constraintcapacity>& flags, int i) {
  return _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&flags[i])));
}

// One end's moves along the half offsets: ((e * h) * share), divided by the divisor in the
// lanes that are soft in this pass.
__m128 correction4(__m128 eh, __m128 share, __m128 soft, __m128 divisor) {
  const __m128 move = _mm_mul_ps(eh, share);
  return select(soft, _mm_div_ps(move, divisor), move);
}

// Links i to i + 3: four constraints of one level, none with both ends on one point, so no two
// lanes touch the same point.
void relaxfour(int i, __m128 lastfour) {
  const int* a = &links.a[i];
  const int* b = &links.b[i];
  const __m128 ax = gather4(xs, a), ay = gather4(ys, a);
  const __m128 bx = gather4(xs, b), by = gather4(ys, b);
  const __m128 dx = _mm_sub_ps(ax, bx);
  const __m128 dy = _mm_sub_ps(ay, by);
  const __m128 d = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)));
  const __m128 apart = _mm_cmpneq_ps(d, _mm_setzero_ps());
  const __m128 e = _mm_and_ps(apart, _mm_div_ps(_mm_sub_ps(d, _mm_loadu_ps(&links.length[i])), d));
  const __m128 half = _mm_set1_ps(0.5f);
  const __m128 ehx = _mm_mul_ps(e, _mm_mul_ps(dx, half));
  const __m128 ehy = _mm_mul_ps(e, _mm_mul_ps(dy, half));
  // Soft: every pass of a constraint whose elasticity is not exactly 1, and the early passes of
  // the others.
  const __m128 soft = _mm_or_ps(maskof(links.soft, i), _mm_andnot_ps(lastfour, _mm_castsi128_ps(_mm_set1_epi32(allones))));
  const __m128 divisor = _mm_loadu_ps(&links.divisor[i]);
  const __m128 sharea = _mm_loadu_ps(&links.sharea[i]);
  const __m128 shareb = _mm_loadu_ps(&links.shareb[i]);
  const __m128 amoves = maskof(links.amoves, i), bmoves = maskof(links.bmoves, i);
  scatter4(xs, a, select(amoves, _mm_sub_ps(ax, correction4(ehx, shareb, soft, divisor)), ax));
  scatter4(ys, a, select(amoves, _mm_sub_ps(ay, correction4(ehy, shareb, soft, divisor)), ay));
  scatter4(xs, b, select(bmoves, _mm_add_ps(bx, correction4(ehx, sharea, soft, divisor)), bx));
  scatter4(ys, b, select(bmoves, _mm_add_ps(by, correction4(ehy, sharea, soft, divisor)), by));
}

// A constraint whose ends are one point reads each end after the other is written: it runs on
// its own.
bool oneend(int i) {
  for (int k = i; k < i + 4; ++k) {
    if (links.a[k] == links.b[k]) return true;
  }
  return false;
}

void pass(int levels, bool lastfour) {
  const __m128 last = _mm_castsi128_ps(_mm_set1_epi32(lastfour ? allones : 0));
  for (int l = 0; l < levels; ++l) {
    const int end = levelstart[l + 1];
    int i = levelstart[l];
    for (; i + 4 <= end; i += 4) {
      if (oneend(i)) {
        for (int k = i; k < i + 4; ++k) relaxone(k, lastfour);
      } else {
        relaxfour(i, last);
      }
    }
    for (; i < end; ++i) relaxone(i, lastfour);
  }
}

#else

void pass(int levels, bool lastfour) {
  for (int i = 0; i < levelstart[levels]; ++i) relaxone(i, lastfour);
}

#endif

}  // namespace

int relaxconstraintsbatched() {
  const int passes = iterations;
  const int m = constraintcount;
  const int n = verletcount;
  if (passes < 1 || m == 0) return 0;
  if (!allendslive(m)) return relaxconstraintsreference();
  const int levels = schedule(m, n);
  for (int i = 0; i < n; ++i) {
    xs[i] = verlets[i]->X;
    ys[i] = verlets[i]->Y;
  }
  for (int p = 1; p <= passes; ++p) pass(levels, p > iterations - 4);
  for (int i = 0; i < n; ++i) {
    Verlet& v = *verlets[i];
    v.X = xs[i];
    v.Y = ys[i];
  }
  for (int j = 0; j < m; ++j) {
    constraints[j]->v1->Collided = 0;
    constraints[j]->v2->Collided = 0;
  }
  return 0;
}

}  // namespace pondfall
