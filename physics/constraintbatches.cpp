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
// - the points' positions are worked on in a dense array and written back at the end.
#include "physics/constraintbatches.h"

#include <algorithm>
#include <array>

#include "physics/constraint.h"
#include "physics/constraintpair.h"
#include "physics/constraintreference.h"
#include "physics/simd.h"
#include "physics/verlet.h"
#include "physics/world.h"

namespace pondfall {

namespace {

}  // namespace

// The relaxation's scratch and its passes: one of these for each world, sized by its points
// and constraints.
struct ConstraintBatches {
  // Within a level the constraints are grouped by how they can be worked: plain ones (elasticity
  // exactly 1, both ends active), whose strength is the same for all in a pass; the others, which
  // need a choice per lane; and those whose two ends are one point, which run one at a time,
  // since each end is read after the other is written.
  enum Kind { plain, general, oneend, kinds };

  // The constraints as the passes read them, in level order, one column per value.
  struct Links {
    std::vector<int> a;  // slot of v1
    std::vector<int> b;  // slot of v2
    std::vector<float> length;
    std::vector<float> sharea;  // v1's mass share, moving v2
    std::vector<float> shareb;  // v2's mass share, moving v1
    std::vector<float> elasticity;
    std::vector<float> divisor;  // 20 for an elasticity of exactly 1
    std::vector<int> soft;      // all ones unless an elasticity of exactly 1
    std::vector<int> amoves;    // all ones when v1 is active
    std::vector<int> bmoves;
  };

  struct Point {
    float x, y;
  };

  static constexpr int allones = -1;

  // The batched passes read points by their slots, so every constraint's points must be live.
  // A point removed from verlets is still moved by its constraints; such a world is left to the
  // reference.
  bool allendslive(const World& world, int m) {
    for (int j = 0; j < m; ++j) {
      const Constraint& c = *world.constraints[j];
      if (!world.verlets.holds(*c.v1) || !world.verlets.holds(*c.v2)) return false;
    }
    return true;
  }

  Kind kindofconstraint(const Constraint& c) {
    if (c.v1 == c.v2) return oneend;
    if (c.Elasticity == 1.0f && c.v1->active == 1 && c.v2->active == 1) return plain;
    return general;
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

  // Levels and kinds, and the links in that order; returns the number of levels.
  int schedule(const World& world, int m, int n) {
    std::fill_n(lastlevel.begin(), n, 0);
    int levels = 0;
    for (int j = 0; j < m; ++j) {
      const Constraint& c = *world.constraints[j];
      const int a = c.v1->index, b = c.v2->index;
      const int level = std::max(lastlevel[a], lastlevel[b]);
      lastlevel[a] = lastlevel[b] = level + 1;
      levelof[j] = level;
      kindof[j] = kindofconstraint(c);
      levels = std::max(levels, level + 1);
    }
    const int groups = levels * kinds;
    std::fill_n(start.begin(), groups + 1, 0);
    for (int j = 0; j < m; ++j) ++start[levelof[j] * kinds + kindof[j] + 1];
    for (int g = 0; g < groups; ++g) start[g + 1] += start[g];
    std::copy_n(start.begin(), groups, fill.begin());
    for (int j = 0; j < m; ++j) putlink(fill[levelof[j] * kinds + kindof[j]]++, *world.constraints[j]);
    return levels;
  }

  void relaxone(int i, bool lastfour) {
    Point& a = points[links.a[i]];
    Point& b = points[links.b[i]];
    relaxends(a.x, a.y, b.x, b.y, links.length[i], {links.sharea[i], links.shareb[i]},
              links.amoves[i] != 0, links.bmoves[i] != 0,
              strengthof(links.elasticity[i], lastfour));
  }

  void relaxeach(int from, int to, bool lastfour) {
    for (int i = from; i < to; ++i) relaxone(i, lastfour);
  }

#if defined(PONDFALL_SSE2)

  // Both coordinates of four points: one 8-byte load a point, then a shuffle into lanes.
  void load4(const int* slot, __m128& x, __m128& y) {
    const __m128 p01 = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&points[slot[0]])),
                                    reinterpret_cast<const __m64*>(&points[slot[1]]));
    const __m128 p23 = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&points[slot[2]])),
                                    reinterpret_cast<const __m64*>(&points[slot[3]]));
    x = _mm_shuffle_ps(p01, p23, _MM_SHUFFLE(2, 0, 2, 0));
    y = _mm_shuffle_ps(p01, p23, _MM_SHUFFLE(3, 1, 3, 1));
  }

  void store4(const int* slot, __m128 x, __m128 y) {
    const __m128 p01 = _mm_unpacklo_ps(x, y);
    const __m128 p23 = _mm_unpackhi_ps(x, y);
    _mm_storel_pi(reinterpret_cast<__m64*>(&points[slot[0]]), p01);
    _mm_storeh_pi(reinterpret_cast<__m64*>(&points[slot[1]]), p01);
    _mm_storel_pi(reinterpret_cast<__m64*>(&points[slot[2]]), p23);
    _mm_storeh_pi(reinterpret_cast<__m64*>(&points[slot[3]]), p23);
  }

  __m128 select(__m128 mask, __m128 yes, __m128 no) {
    return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
  }

  static __m128 maskof(const std::vector<int>& flags, int i) {
    return _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&flags[i])));
  }

  // What four constraints' ends take from one pass: e times the half offsets, as the scalar code
  // forms them. Also gives the ends' positions.
  struct Four {
    __m128 ax, ay, bx, by;
    __m128 ehx, ehy;
  };

  Four measure4(int i) {
    Four f;
    load4(&links.a[i], f.ax, f.ay);
    load4(&links.b[i], f.bx, f.by);
    const __m128 dx = _mm_sub_ps(f.ax, f.bx);
    const __m128 dy = _mm_sub_ps(f.ay, f.by);
    const __m128 d = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)));
    const __m128 apart = _mm_cmpneq_ps(d, _mm_setzero_ps());  // NaN counts as apart, as in scalar
    const __m128 e = _mm_and_ps(apart, _mm_div_ps(_mm_sub_ps(d, _mm_loadu_ps(&links.length[i])), d));
    const __m128 half = _mm_set1_ps(0.5f);
    f.ehx = _mm_mul_ps(e, _mm_mul_ps(dx, half));
    f.ehy = _mm_mul_ps(e, _mm_mul_ps(dy, half));
    return f;
  }

  // Four plain constraints: every end moves, and the pass sets one strength for all.
  void relaxplain4(int i, bool soft) {
    const Four f = measure4(i);
    const __m128 sharea = _mm_loadu_ps(&links.sharea[i]);
    const __m128 shareb = _mm_loadu_ps(&links.shareb[i]);
    __m128 max = _mm_mul_ps(f.ehx, shareb), may = _mm_mul_ps(f.ehy, shareb);
    __m128 mbx = _mm_mul_ps(f.ehx, sharea), mby = _mm_mul_ps(f.ehy, sharea);
    if (soft) {
      const __m128 twenty = _mm_set1_ps(20.0f);
      max = _mm_div_ps(max, twenty);
      may = _mm_div_ps(may, twenty);
      mbx = _mm_div_ps(mbx, twenty);
      mby = _mm_div_ps(mby, twenty);
    }
    store4(&links.a[i], _mm_sub_ps(f.ax, max), _mm_sub_ps(f.ay, may));
    store4(&links.b[i], _mm_add_ps(f.bx, mbx), _mm_add_ps(f.by, mby));
  }

  // One end's moves: ((e * h) * share), divided by the divisor in the lanes that are soft.
  __m128 correction4(__m128 eh, __m128 share, __m128 soft, __m128 divisor) {
    const __m128 move = _mm_mul_ps(eh, share);
    return select(soft, _mm_div_ps(move, divisor), move);
  }

  // Four constraints of any elasticity, with fixed ends among them.
  void relaxgeneral4(int i, bool lastfour) {
    const Four f = measure4(i);
    const __m128 early = _mm_castsi128_ps(_mm_set1_epi32(lastfour ? 0 : allones));
    const __m128 soft = _mm_or_ps(maskof(links.soft, i), early);
    const __m128 divisor = _mm_loadu_ps(&links.divisor[i]);
    const __m128 sharea = _mm_loadu_ps(&links.sharea[i]);
    const __m128 shareb = _mm_loadu_ps(&links.shareb[i]);
    const __m128 amoves = maskof(links.amoves, i), bmoves = maskof(links.bmoves, i);
    store4(&links.a[i], select(amoves, _mm_sub_ps(f.ax, correction4(f.ehx, shareb, soft, divisor)), f.ax),
           select(amoves, _mm_sub_ps(f.ay, correction4(f.ehy, shareb, soft, divisor)), f.ay));
    store4(&links.b[i], select(bmoves, _mm_add_ps(f.bx, correction4(f.ehx, sharea, soft, divisor)), f.bx),
           select(bmoves, _mm_add_ps(f.by, correction4(f.ehy, sharea, soft, divisor)), f.by));
  }

  void pass(int levels, bool lastfour) {
    for (int l = 0; l < levels; ++l) {
      const int* group = &start[static_cast<std::size_t>(l) * kinds];
      int i = group[plain];
      for (; i + 4 <= group[plain + 1]; i += 4) relaxplain4(i, !lastfour);
      relaxeach(i, group[plain + 1], lastfour);
      i = group[general];
      for (; i + 4 <= group[general + 1]; i += 4) relaxgeneral4(i, lastfour);
      relaxeach(i, group[general + 1], lastfour);
      relaxeach(group[oneend], group[oneend + 1], lastfour);
    }
  }

#else

  void pass(int levels, bool lastfour) { relaxeach(0, start[levels * kinds], lastfour); }

#endif

  // ---- The state ----

  Links links;
  std::vector<int> levelof;
  std::vector<Kind> kindof;
  // The links of level l and kind k start at start[l * kinds + k]; the next entry is their end.
  std::vector<int> start;
  std::vector<int> fill;
  std::vector<int> lastlevel;
  std::vector<Point> points;

  int run(World& world);
  void fit(int n, int m);
};

int ConstraintBatches::run(World& world) {
  const int passes = world.iterations;
  const int m = world.constraints.count();
  const int n = world.verlets.count();
  if (passes < 1 || m == 0) return 0;
  if (!allendslive(world, m)) return relaxconstraintsreference(world);
  const int levels = schedule(world, m, n);
  for (int i = 0; i < n; ++i) points[i] = {world.verlets[i]->X, world.verlets[i]->Y};
  // Counted down, as the reference counts them.
  for (int left = passes; left > 0; --left) pass(levels, left <= 4);
  for (int i = 0; i < n; ++i) {
    Verlet& v = *world.verlets[i];
    v.X = points[i].x;
    v.Y = points[i].y;
  }
  for (int j = 0; j < m; ++j) {
    world.constraints[j]->v1->Collided = 0;
    world.constraints[j]->v2->Collided = 0;
  }
  return 0;
}

void ConstraintBatches::fit(int n, int m) {
  const auto links_ = static_cast<std::size_t>(m);
  for (std::vector<int>* column : {&links.a, &links.b, &links.soft, &links.amoves, &links.bmoves}) {
    column->resize(links_);
  }
  for (std::vector<float>* column :
       {&links.length, &links.sharea, &links.shareb, &links.elasticity, &links.divisor}) {
    column->resize(links_);
  }
  levelof.resize(links_);
  kindof.resize(links_);
  start.resize(links_ * kinds + 1);
  fill.resize(links_ * kinds);
  lastlevel.resize(static_cast<std::size_t>(n));
  points.resize(static_cast<std::size_t>(n));
}

void ConstraintBatchesDelete::operator()(ConstraintBatches* b) const { delete b; }
ConstraintBatchesRoom makeconstraintbatches() { return ConstraintBatchesRoom(new ConstraintBatches); }
void fitconstraintbatches(ConstraintBatches& b, int points, int links) { b.fit(points, links); }
int relaxconstraintsbatched(World& world, ConstraintBatches& b) { return b.run(world); }

}  // namespace pondfall
