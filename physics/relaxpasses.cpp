// The relaxation's passes on each vector path. The vector passes are written once
// (relaxlanes.inc) and compiled here for four lanes (SSE2, or WebAssembly's SIMD128) and for
// eight (AVX2, compiled for it function by function); the scalar passes correct one link at a
// time. IEEE sums, differences, products, quotients and square roots are correctly rounded
// whether one lane is worked or eight, so every path gives the scalar code's bits.
#include "physics/relaxpasses.h"

#include "physics/constraintgraph.h"
#include "physics/constraintpair.h"
#include "physics/massshare.h"
#include "physics/simd.h"

namespace pondfall {

// Works through references into the points, so both ends are corrected in place. When `plain` is
// true, the && and || stop before the soft and moves columns are read: both ends move. A soft link
// gives its own divisor at every pass; the others give 20 together with lastfour.
void relaxlink(const PartPasses& part, int i, bool plain, bool lastfour) {
  const LinkColumns& l = part.links;
  RelaxPoint& a = part.points[l.a[i]];
  RelaxPoint& b = part.points[l.b[i]];
  const bool soft = !plain && l.soft[i] != 0;
  const Strength strength = soft ? Strength{false, l.divisor[i]} : Strength{lastfour, 20.0f};
  relaxends(a.x, a.y, b.x, b.y, l.length[i], {l.sharea[i], l.shareb[i]}, plain || l.amoves[i] != 0,
            plain || l.bmoves[i] != 0, strength);
}

namespace {

void scalarpasses(const PartPasses& part) {
  for (int left = part.passes; left > 0; --left) {
    // With 10 passes, left runs from 10 to 5 with lastfour false, then from 4 to 1 with it true.
    // With 3 passes it is true from the start; with 0 nothing runs.
    const bool lastfour = left <= 4;
    for (int l = 0; l < part.levels; ++l) {
      // run[kinds] is already the next level's first entry, so start needs one closing entry after
      // the last level.
      const int* run = &part.start[l * ConstraintGraph::kinds];
      for (int i = run[ConstraintGraph::plain]; i < run[ConstraintGraph::general]; ++i) {
        relaxlink(part, i, true, lastfour);
      }
      // Takes the general and the one-point links together, as both need the columns that a plain
      // link skips.
      for (int i = run[ConstraintGraph::general]; i < run[ConstraintGraph::kinds]; ++i) {
        relaxlink(part, i, false, lastfour);
      }
    }
  }
}

}  // namespace

#if defined(PONDFALL_SSE2)

namespace lanes4 {

using Floats = __m128;
// lanes4 and lanes8 define the same names, from width to narrower, so that the same included text
// compiles in each.
constexpr int width = 4;
#define LANES_FUNCTION inline

inline Floats load(const float* p) { return _mm_loadu_ps(p); }
inline void store(float* p, Floats v) { _mm_storeu_ps(p, v); }
// Reinterprets the bits and converts nothing: -1 becomes a lane of all ones, usable as a mask,
// where a conversion would give -1.0f.
inline Floats loadmask(const int* p) { return _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))); }
inline Floats broadcast(float v) { return _mm_set1_ps(v); }
inline Floats allones(bool on) { return _mm_castsi128_ps(_mm_set1_epi32(on ? -1 : 0)); }
inline Floats add(Floats a, Floats b) { return _mm_add_ps(a, b); }
inline Floats sub(Floats a, Floats b) { return _mm_sub_ps(a, b); }
inline Floats mul(Floats a, Floats b) { return _mm_mul_ps(a, b); }
inline Floats div(Floats a, Floats b) { return _mm_div_ps(a, b); }
inline Floats sqrt(Floats a) { return _mm_sqrt_ps(a); }
// Agrees with a scalar != 0: -0.0 counts as zero and a NaN as nonzero.
inline Floats nonzero(Floats a) { return _mm_cmpneq_ps(a, _mm_setzero_ps()); }
inline Floats both(Floats a, Floats b) { return _mm_and_ps(a, b); }
inline Floats either(Floats a, Floats b) { return _mm_or_ps(a, b); }
inline Floats select(Floats mask, Floats yes, Floats no) {
  return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}

inline const __m64* pointat(const RelaxPoint* points, int slot) {
  return reinterpret_cast<const __m64*>(&points[slot]);
}

// Both coordinates of four points: one 8-byte load a point, then a shuffle into lanes.
inline void loadends(const RelaxPoint* points, const int* slot, Floats& x, Floats& y) {
  // p01 holds x0 y0 x1 y1 and p23 holds x2 y2 x3 y3; their even lanes then make x, their odd lanes
  // y.
  const __m128 p01 = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), pointat(points, slot[0])), pointat(points, slot[1]));
  const __m128 p23 = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), pointat(points, slot[2])), pointat(points, slot[3]));
  x = _mm_shuffle_ps(p01, p23, _MM_SHUFFLE(2, 0, 2, 0));
  y = _mm_shuffle_ps(p01, p23, _MM_SHUFFLE(3, 1, 3, 1));
}

inline __m64* pointat(RelaxPoint* points, int slot) { return reinterpret_cast<__m64*>(&points[slot]); }

// Undoes loadends by interleaving x and y again. Where two lanes name one slot, the higher lane's
// values stay and the lower lane's are lost, so two links that move the same point cannot share a
// vector.
inline void storeends(RelaxPoint* points, const int* slot, Floats x, Floats y) {
  const __m128 p01 = _mm_unpacklo_ps(x, y);
  const __m128 p23 = _mm_unpackhi_ps(x, y);
  _mm_storel_pi(pointat(points, slot[0]), p01);
  _mm_storeh_pi(pointat(points, slot[1]), p01);
  _mm_storel_pi(pointat(points, slot[2]), p23);
  _mm_storeh_pi(pointat(points, slot[3]), p23);
}

// Returns i unchanged, meaning that no link was worked: there is no narrower vector to fall back
// on.
LANES_FUNCTION int narrower(const PartPasses&, int i, int, bool, bool) { return i; }

#include "physics/relaxlanes.inc"
#undef LANES_FUNCTION

}  // namespace lanes4

#endif

#if defined(PONDFALL_AVX2)

namespace lanes8 {

using Floats = __m256;
constexpr int width = 8;
#define LANES_FUNCTION PONDFALL_AVX2_INLINE

// Every load and store is unaligned: nothing here asks for 32-byte alignment.
PONDFALL_AVX2_INLINE Floats load(const float* p) { return _mm256_loadu_ps(p); }
PONDFALL_AVX2_INLINE void store(float* p, Floats v) { _mm256_storeu_ps(p, v); }
PONDFALL_AVX2_INLINE Floats loadmask(const int* p) {
  return _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)));
}
PONDFALL_AVX2_INLINE Floats broadcast(float v) { return _mm256_set1_ps(v); }
PONDFALL_AVX2_INLINE Floats allones(bool on) { return _mm256_castsi256_ps(_mm256_set1_epi32(on ? -1 : 0)); }
PONDFALL_AVX2_INLINE Floats add(Floats a, Floats b) { return _mm256_add_ps(a, b); }
PONDFALL_AVX2_INLINE Floats sub(Floats a, Floats b) { return _mm256_sub_ps(a, b); }
PONDFALL_AVX2_INLINE Floats mul(Floats a, Floats b) { return _mm256_mul_ps(a, b); }
PONDFALL_AVX2_INLINE Floats div(Floats a, Floats b) { return _mm256_div_ps(a, b); }
PONDFALL_AVX2_INLINE Floats sqrt(Floats a) { return _mm256_sqrt_ps(a); }
PONDFALL_AVX2_INLINE Floats nonzero(Floats a) { return _mm256_cmp_ps(a, _mm256_setzero_ps(), _CMP_NEQ_UQ); }
PONDFALL_AVX2_INLINE Floats both(Floats a, Floats b) { return _mm256_and_ps(a, b); }
PONDFALL_AVX2_INLINE Floats either(Floats a, Floats b) { return _mm256_or_ps(a, b); }
// blendv looks at the top bit of each lane alone, so masks must be all ones or all zeros to pick
// as the four-lane select does.
PONDFALL_AVX2_INLINE Floats select(Floats mask, Floats yes, Floats no) { return _mm256_blendv_ps(no, yes, mask); }

PONDFALL_AVX2_INLINE __m128 twopoints(const RelaxPoint* points, const int* slot) {
  const __m128d low = _mm_load_sd(reinterpret_cast<const double*>(&points[slot[0]]));
  return _mm_castpd_ps(_mm_loadh_pd(low, reinterpret_cast<const double*>(&points[slot[1]])));
}

// Both coordinates of eight points: two points to each 128-bit half, then a shuffle into lanes.
PONDFALL_AVX2_INLINE void loadends(const RelaxPoint* points, const int* slot, Floats& x, Floats& y) {
  // The 256-bit shuffle stays within each 128-bit half. Points 0, 1 and 4, 5 are therefore paired
  // here, and 2, 3 and 6, 7 below, so that x comes out as x0 to x7 in slot order.
  const __m256 p0145 = _mm256_insertf128_ps(_mm256_castps128_ps256(twopoints(points, slot)),
                                            twopoints(points, slot + 4), 1);
  const __m256 p2367 = _mm256_insertf128_ps(_mm256_castps128_ps256(twopoints(points, slot + 2)),
                                            twopoints(points, slot + 6), 1);
  x = _mm256_shuffle_ps(p0145, p2367, _MM_SHUFFLE(2, 0, 2, 0));
  y = _mm256_shuffle_ps(p0145, p2367, _MM_SHUFFLE(3, 1, 3, 1));
}

PONDFALL_AVX2_INLINE void storetwo(RelaxPoint* points, const int* slot, __m128 pair) {
  _mm_store_sd(reinterpret_cast<double*>(&points[slot[0]]), _mm_castps_pd(pair));
  _mm_storeh_pd(reinterpret_cast<double*>(&points[slot[1]]), _mm_castps_pd(pair));
}

PONDFALL_AVX2_INLINE void storeends(RelaxPoint* points, const int* slot, Floats x, Floats y) {
  // Unpacking stays within the halves too: this gives x0 y0 x1 y1 in the low half and x4 y4 x5 y5
  // in the high one.
  const __m256 p0145 = _mm256_unpacklo_ps(x, y);
  const __m256 p2367 = _mm256_unpackhi_ps(x, y);
  storetwo(points, slot, _mm256_castps256_ps128(p0145));
  storetwo(points, slot + 2, _mm256_castps256_ps128(p2367));
  storetwo(points, slot + 4, _mm256_extractf128_ps(p0145, 1));
  storetwo(points, slot + 6, _mm256_extractf128_ps(p2367, 1));
}

// Four links left over are worked on four lanes.
LANES_FUNCTION int narrower(const PartPasses& part, int i, int end, bool plain, bool lastfour) {
  // With i at 8 and end at 12, links 8 to 11 are worked and 12 comes back; with end at 11, 8 comes
  // back and three links stay unworked.
  if (end - i < 4) return i;
  // The two functions take the flag in opposite senses, and both are bool, so a mix-up would still
  // compile.
  if (plain) lanes4::relaxplain(part, i, !lastfour);
  else lanes4::relaxgeneral(part, i, lastfour);
  return i + 4;
}

#include "physics/relaxlanes.inc"
#undef LANES_FUNCTION

// These two are not always-inlined, so code compiled without AVX2 can call them; no 256-bit value
// crosses that call.
PONDFALL_AVX2_FUNCTION void passes256(const PartPasses& part) { passes(part); }
PONDFALL_AVX2_FUNCTION int shares256(float* a, float* b, int from, int to) { return shares(a, b, from, to); }

}  // namespace lanes8

#endif

void sharesofmasses(float* a, float* b, int from, int to, VectorPath path) {
  // The vector code returns the first index it did not work, and the scalar loop finishes from
  // there. On a path this build lacks, that is the whole range.
  int i = from;
  switch (path) {
#if defined(PONDFALL_AVX2)
    case VectorPath::v256: i = lanes8::shares256(a, b, from, to); break;
#endif
#if defined(PONDFALL_SSE2)
    case VectorPath::v128: i = lanes4::shares(a, b, from, to); break;
#endif
    default: break;
  }
  for (; i < to; ++i) {
    // Both shares are formed before either mass is overwritten. A second run over the same links
    // would take shares for masses.
    const MassShares share = massshares(a[i], b[i]);
    a[i] = share.a;
    b[i] = share.b;
  }
}

// v256 may be asked for only where the processor has AVX2, as its instructions fault elsewhere.
void relaxpasses(const PartPasses& part, VectorPath path) {
  switch (path) {
#if defined(PONDFALL_AVX2)
    case VectorPath::v256: lanes8::passes256(part); return;
#endif
#if defined(PONDFALL_SSE2)
    case VectorPath::v128: lanes4::passes(part); return;
#endif
    default: scalarpasses(part); return;
  }
}

}  // namespace pondfall
