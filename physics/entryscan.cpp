// The scans compare the same floats with the same comparisons whatever their width: a distance's
// magnitude (its sign bit cleared) against the reach, which no NaN passes.
#include "physics/entryscan.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "physics/simd.h"

namespace pondfall {

namespace {

int scanone(const EntryColumns& entries, const EntryRuns& runs, const ScanWindow& w, int* into, int count) {
  for (int r = 0; r < runs.count; ++r) {
    for (int e = runs.from[r]; e < runs.to[r]; ++e) {
      if (entries.slot[e] > w.after && !(w.bygroup && entries.group[e] == w.group) &&
          std::fabs(w.gx - entries.x[e]) <= w.reachx && std::fabs(w.gy - entries.y[e]) <= w.reachy) {
        into[count++] = entries.slot[e];
      }
    }
  }
  return count;
}

#if defined(PONDFALL_SSE2)

template <bool Bygroup>
int scanfour(const EntryColumns& entries, const EntryRuns& runs, const ScanWindow& w, int* into, int count) {
  const __m128 gx = _mm_set1_ps(w.gx), gy = _mm_set1_ps(w.gy);
  const __m128 reachx = _mm_set1_ps(w.reachx), reachy = _mm_set1_ps(w.reachy);
  const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
  const __m128i above = _mm_set1_epi32(w.after);
  const __m128i own = _mm_set1_epi32(w.group);
  // Up to three places past a run's end are read; the lanes mask leaves them out.
  for (int r = 0; r < runs.count; ++r) {
  const int to = runs.to[r];
  for (int e = runs.from[r]; e < to; e += 4) {
    const __m128 dx = _mm_and_ps(_mm_sub_ps(gx, _mm_loadu_ps(&entries.x[e])), magnitude);
    const __m128 dy = _mm_and_ps(_mm_sub_ps(gy, _mm_loadu_ps(&entries.y[e])), magnitude);
    const __m128i slot = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&entries.slot[e]));
    __m128 keep = _mm_and_ps(_mm_and_ps(_mm_cmple_ps(dx, reachx), _mm_cmple_ps(dy, reachy)),
                             _mm_castsi128_ps(_mm_cmpgt_epi32(slot, above)));
    if constexpr (Bygroup) {
      const __m128i id = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&entries.group[e]));
      keep = _mm_andnot_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(id, own)), keep);
    }
    const int lanes = _mm_movemask_ps(keep) & (to - e >= 4 ? 0xF : (1 << (to - e)) - 1);
    // Every lane written, the kept ones counted: no branch to mispredict. A lane not kept is
    // written over by the next.
    for (int k = 0; k < 4; ++k) {
      into[count] = entries.slot[e + k];
      count += (lanes >> k) & 1;
    }
  }
  }
  return count;
}

#endif

#if defined(PONDFALL_AVX2)

// For each set of kept lanes, the lanes in order, a byte each: the permutation that packs them
// to the front of a vector, so that one store writes all the kept slots at once.
constexpr std::array<std::uint64_t, 256> packorders() {
  std::array<std::uint64_t, 256> orders{};
  for (int lanes = 0; lanes < 256; ++lanes) {
    int at = 0;
    for (int k = 0; k < 8; ++k) {
      if (lanes >> k & 1) orders[lanes] |= static_cast<std::uint64_t>(k) << (8 * at++);
    }
  }
  return orders;
}
constexpr std::array<std::uint64_t, 256> packorder = packorders();

constexpr std::array<std::uint8_t, 256> keptcounts() {
  std::array<std::uint8_t, 256> counts{};
  for (int lanes = 0; lanes < 256; ++lanes) {
    for (int k = 0; k < 8; ++k) counts[lanes] = static_cast<std::uint8_t>(counts[lanes] + (lanes >> k & 1));
  }
  return counts;
}
constexpr std::array<std::uint8_t, 256> keptcount = keptcounts();

template <bool Bygroup>
PONDFALL_AVX2_FUNCTION int scaneight(const EntryColumns& entries, const EntryRuns& runs, const ScanWindow& w,
                                     int* into, int count) {
  const __m256 gx = _mm256_set1_ps(w.gx), gy = _mm256_set1_ps(w.gy);
  const __m256 reachx = _mm256_set1_ps(w.reachx), reachy = _mm256_set1_ps(w.reachy);
  const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
  const __m256i above = _mm256_set1_epi32(w.after);
  const __m256i own = _mm256_set1_epi32(w.group);
  // Up to seven places past a run's end are read; the lanes mask leaves them out.
  for (int r = 0; r < runs.count; ++r) {
  const int to = runs.to[r];
  for (int e = runs.from[r]; e < to; e += 8) {
    const __m256 dx = _mm256_and_ps(_mm256_sub_ps(gx, _mm256_loadu_ps(&entries.x[e])), magnitude);
    const __m256 dy = _mm256_and_ps(_mm256_sub_ps(gy, _mm256_loadu_ps(&entries.y[e])), magnitude);
    const __m256i slot = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&entries.slot[e]));
    __m256 keep = _mm256_and_ps(_mm256_and_ps(_mm256_cmp_ps(dx, reachx, _CMP_LE_OQ),
                                              _mm256_cmp_ps(dy, reachy, _CMP_LE_OQ)),
                                _mm256_castsi256_ps(_mm256_cmpgt_epi32(slot, above)));
    if constexpr (Bygroup) {
      const __m256i id = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&entries.group[e]));
      keep = _mm256_andnot_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(id, own)), keep);
    }
    const int lanes = _mm256_movemask_ps(keep) & (to - e >= 8 ? 0xFF : (1 << (to - e)) - 1);
    // The kept slots packed to the front and stored at once; the lanes after them are written
    // over by the next store.
    const __m256i order = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&packorder[lanes])));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(into + count), _mm256_permutevar8x32_epi32(slot, order));
    count += keptcount[lanes];
  }
  }
  return count;
}

#endif

}  // namespace

int scanentries(const EntryColumns& entries, const EntryRuns& runs, const ScanWindow& w, int* into,
                int count, VectorPath path) {
  switch (path) {
#if defined(PONDFALL_AVX2)
    case VectorPath::v256:
      return w.bygroup ? scaneight<true>(entries, runs, w, into, count)
                       : scaneight<false>(entries, runs, w, into, count);
#endif
#if defined(PONDFALL_SSE2)
    case VectorPath::v128:
      return w.bygroup ? scanfour<true>(entries, runs, w, into, count)
                       : scanfour<false>(entries, runs, w, into, count);
#endif
    default: return scanone(entries, runs, w, into, count);
  }
}

}  // namespace pondfall
