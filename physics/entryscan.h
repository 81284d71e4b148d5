// The contact search's scan of a run of grid entries for those within a gather's window, on each
// vector path: every path keeps the very same entries, in the same order. Internal to the
// library.
#pragma once

#include "physics/vectorpath.h"

namespace pondfall {

// The entries, a column a value; a place that holds no point has no position (NaN).
struct EntryColumns {
  const float* x;
  const float* y;
  const int* slot;
  const int* group;  // read only when a scan leaves a group out
};

// What a scan keeps: an entry truly nearer to g than the reach on both axes (so also the float
// test keeps it), of a slot above `after`, and, when `bygroup`, outside `group`.
struct ScanWindow {
  float gx, gy;
  float reachx, reachy;
  int after;
  int group;
  bool bygroup;
};

// The runs of entries one gather reads: a row of its neighbourhood is one run, or two where the
// row wraps past the last bucket.
struct EntryRuns {
  static constexpr int most = 6;
  int from[most];
  int to[most];
  int count = 0;
  void add(int first, int end) {
    from[count] = first;
    to[count++] = end;
  }
};

// Entries read past a run's end by the widest path: the columns hold as many spare places after
// the last run, and the slots kept as many spare places after the last one.
inline constexpr int scanspill = 8;

// Adds the slots of the runs' entries that the window keeps to into[count ...], in entry order,
// and returns the new count.
int scanentries(const EntryColumns& entries, const EntryRuns& runs, const ScanWindow& w, int* into,
                int count, VectorPath path);

}  // namespace pondfall
