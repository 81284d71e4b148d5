// The fast contact search. Every searchable point (not integrated yet in this phase, not a
// ghost, with finite coordinates) is filed under a grid cell. Cells are hashed into buckets so
// that the grid needs no bounds; at the start of the phase the points are sorted by bucket into
// one dense array, each bucket a run of it, and the three cells of a row of a neighbourhood fall
// in three neighbouring buckets, so a gather reads memory in order. A point leaving its cell
// during the phase (pushed, or clamped into the box) moves to a short list of movers, which
// every gather reads too; when that list grows long the array is sorted afresh. All the memory
// is taken once, like the tables'.
//
// Why it finds exactly the reference's contacts, in the reference's order:
// - A cell's side is a power of two at least the reach F, so a cell index is an exact floor and
//   two points less than a side apart on an axis lie in the same or neighbouring cells.
// - The integrated point v gathers, from the 3 x 3 cells around its position g, every candidate
//   less than a side from g on both axes (a superset, since rounding is monotone), and visits
//   them in ascending slot order. A pair passes the reference's reach test only when the two
//   are truly less than F apart on both axes; so while v stays less than side - F (the slack)
//   from g, no candidate outside the gathered ones can pass. When a push moves v farther, the
//   rest are gathered again around its new position.
// - Each point is filed under exactly one cell, and a bucket's entries are told apart by their
//   own cell, so no point is gathered twice.
// - Points with a NaN or infinite coordinate fail every reach test, as v or as candidate, so
//   they are left out; a point's filing is brought up to date at every write to it.
#include "physics/contactgrid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "physics/pointpair.h"
#include "physics/verlet.h"
#include "physics/world.h"

namespace pondfall {

namespace {

constexpr int none = -1;
constexpr int mostbuckets = 1 << 16;
// Cell indices are held within this; points farther out share the outermost cells, which costs
// time, never a contact.
constexpr double cellbound = 1 << 29;
// Past this many movers, sorting afresh is cheaper than reading them at every gather.
constexpr int mostmovers = 32;

struct Cell {
  int x, y;
  bool operator==(const Cell&) const = default;
};

struct Grid {
  double side = 1.0;  // a power of two, at least the reach
  double perside = 1.0;
  float sidef = 1.0f;
  double slack = 0.0;  // side - reach
  int buckets = 0;     // a power of two
};
Grid grid;

// A searchable point as the gathers read it.
struct Entry {
  Position at;
  Cell cell;
  int slot;
};

// Every slot's position, as the pair test reads and writes it.
std::array<Position, verletcapacity> positions;
std::array<bool, verletcapacity> searchable;
// Where each slot is filed: its entry, or its place among the movers, or neither.
std::array<int, verletcapacity> entryof;
std::array<int, verletcapacity> moverof;
std::array<int, verletcapacity> bucketof;
std::array<Cell, verletcapacity> cellofslot;

// The entries, bucket by bucket: bucket b holds [first b, end b); entries past the end were
// taken out during the phase.
std::array<Entry, verletcapacity> entries;
std::array<int, mostbuckets + 1> first;
std::array<int, mostbuckets> end;
std::array<int, verletcapacity> movers;
int movercount = 0;

// The candidates of one gather, and a bitmap that orders a large gather in linear time.
std::array<int, verletcapacity> gathered;
std::array<std::uint64_t, verletcapacity / 64 + 1> marks;

// A side of at least 9/8 of the reach leaves some slack, so small pushes need no new gather.
// About a bucket a point keeps them short without clearing more than the world needs.
Grid gridfor(float reach, int n) {
  Grid g;
  const double want = static_cast<double>(reach) * 1.125;
  while (g.side < want) g.side *= 2.0;
  g.perside = 1.0 / g.side;  // exact: side is 2^k
  g.sidef = static_cast<float>(g.side);
  g.slack = g.side - static_cast<double>(reach);
  g.buckets = std::clamp(static_cast<int>(std::bit_ceil(static_cast<unsigned>(n))), 256,
                         mostbuckets);
  return g;
}

// The exact floor of v / side, held within the cell bound; v is finite.
int cellof(float v) {
  const double q = std::clamp(static_cast<double>(v) * grid.perside, -cellbound, cellbound);
  const int t = static_cast<int>(q);  // toward zero
  return t > q ? t - 1 : t;
}

Cell cellat(Position p) { return {cellof(p.x), cellof(p.y)}; }

// A row's cells take consecutive buckets, so the three cells of a neighbourhood's row are
// three neighbouring runs of the entries. Several cells may share a bucket.
int bucketfor(Cell c) {
  std::uint32_t row = static_cast<std::uint32_t>(c.y) * 0x9E3779B1u;
  row ^= row >> 15;
  return static_cast<int>((row + static_cast<std::uint32_t>(c.x)) &
                          static_cast<std::uint32_t>(grid.buckets - 1));
}

bool finite(Position p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool candidate(int slot) { return searchable[slot] && finite(positions[slot]); }

// Files every candidate among the first n slots, in ascending slot order within each bucket.
void sortentries(int n) {
  std::fill_n(first.begin(), grid.buckets + 1, 0);
  for (int i = 0; i < n; ++i) {
    entryof[i] = moverof[i] = none;
    if (!candidate(i)) continue;
    cellofslot[i] = cellat(positions[i]);
    bucketof[i] = bucketfor(cellofslot[i]);
    ++first[bucketof[i] + 1];
  }
  for (int b = 0; b < grid.buckets; ++b) first[b + 1] += first[b];
  std::copy_n(first.begin(), grid.buckets, end.begin());
  for (int i = 0; i < n; ++i) {
    if (!candidate(i)) continue;
    const int e = end[bucketof[i]]++;
    entries[e] = {positions[i], cellofslot[i], i};
    entryof[i] = e;
  }
  movercount = 0;
}

// Takes the slot's entry out of its bucket; the bucket's last entry fills the gap, and the
// place it leaves is marked empty, since a gather reads a row's buckets as one run.
void takeentry(int slot) {
  const int e = entryof[slot];
  const int last = --end[bucketof[slot]];
  entries[e] = entries[last];
  entryof[entries[e].slot] = e;
  entries[last].slot = none;
  entryof[slot] = none;
}

void addmover(int slot) {
  moverof[slot] = movercount;
  movers[movercount++] = slot;
}

void takemover(int slot) {
  const int m = moverof[slot];
  movers[m] = movers[--movercount];
  moverof[movers[m]] = m;
  moverof[slot] = none;
}

// Brings the slot's filing up to date after a write to its position or to whether it can
// still be searched.
void refile(int slot, int n) {
  const bool wanted = candidate(slot);
  if (entryof[slot] != none) {
    Entry& e = entries[entryof[slot]];
    if (wanted && cellat(positions[slot]) == e.cell) {
      e.at = positions[slot];
      return;
    }
    takeentry(slot);
  }
  if (wanted && moverof[slot] == none) {
    if (movercount == mostmovers) {
      sortentries(n);  // files this slot too
      return;
    }
    addmover(slot);
  } else if (!wanted && moverof[slot] != none) {
    takemover(slot);
  }
}

// Takes an integrated slot out of the search.
void leave(int slot) {
  if (entryof[slot] != none) takeentry(slot);
  if (moverof[slot] != none) takemover(slot);
}

// Orders the gathered slots ascending: a short list by insertion, a long one through the bitmap,
// so that even a world in a single cell costs no more than the reference's scan.
void order(int count) {
  if (count <= 32) {
    for (int i = 1; i < count; ++i) {
      const int slot = gathered[i];
      int k = i;
      for (; k > 0 && gathered[k - 1] > slot; --k) gathered[k] = gathered[k - 1];
      gathered[k] = slot;
    }
    return;
  }
  int low = gathered[0], high = gathered[0];
  for (int i = 0; i < count; ++i) {
    const int slot = gathered[i];
    marks[slot >> 6] |= std::uint64_t{1} << (slot & 63);
    low = std::min(low, slot);
    high = std::max(high, slot);
  }
  int out = 0;
  for (int word = low >> 6; word <= high >> 6; ++word) {
    for (std::uint64_t bits = marks[word]; bits != 0; bits &= bits - 1) {
      gathered[out++] = word * 64 + std::countr_zero(bits);
    }
    marks[word] = 0;
  }
}

bool closeto(Position p, float x, float y) {
  return std::fabs(x - p.x) <= grid.sidef && std::fabs(y - p.y) <= grid.sidef;
}

// Adds the candidates above `after` filed in the three cells of row `row` from column `left`
// that lie within a side of (x, y). Their buckets are consecutive, so they are read as one run
// (in two where it wraps past the last bucket); the places of entries taken out hold none.
int gatherrow(int row, int left, float x, float y, int after, int count) {
  const int b = bucketfor({left, row});
  const int last = std::min(b + 2, grid.buckets - 1);
  for (int part = 0; part < 2; ++part) {
    const int from = part == 0 ? first[b] : 0;
    const int to = part == 0 ? end[last] : (b + 2 > last ? end[b + 2 - grid.buckets] : 0);
    for (int e = from; e < to; ++e) {
      const Entry& entry = entries[e];
      const bool inrow = entry.cell.y == row &&
                         static_cast<unsigned>(entry.cell.x - left) <= 2u;
      if (entry.slot > after && inrow && closeto(entry.at, x, y)) gathered[count++] = entry.slot;
    }
  }
  return count;
}

// Every candidate slot above `after` in the 3 x 3 cells around (x, y) that lies within a side of
// it on both axes, ascending.
int gather(float x, float y, int after) {
  const Cell centre = cellat({x, y});
  int count = 0;
  for (int dy = -1; dy <= 1; ++dy) count = gatherrow(centre.y + dy, centre.x - 1, x, y, after, count);
  for (int m = 0; m < movercount; ++m) {
    const int slot = movers[m];
    if (slot > after && closeto(positions[slot], x, y)) gathered[count++] = slot;
  }
  order(count);
  return count;
}

// The contacts of the just-integrated point v, in ascending slot order as the reference makes
// them, each against v's position as the earlier ones left it.
void search(Verlet& v, float reach, int n) {
  if (!std::isfinite(v.X) || !std::isfinite(v.Y)) return;
  float gx = v.X, gy = v.Y;
  int count = gather(gx, gy, none);
  for (int at = 0; at < count; ++at) {
    const int j = gathered[at];
    if (!touch(v, j, positions[j], reach)) continue;
    refile(j, n);
    if (!std::isfinite(v.X) || !std::isfinite(v.Y)) return;
    const bool near = std::fabs(static_cast<double>(v.X) - gx) < grid.slack &&
                      std::fabs(static_cast<double>(v.Y) - gy) < grid.slack;
    if (near) continue;
    gx = v.X;
    gy = v.Y;
    count = gather(gx, gy, j);
    at = -1;
  }
}

}  // namespace

int movepointsgrid() {
  const int n = verletcount;
  const float reach = static_cast<float>(maxdiameter);
  const bool contacts = reach > 0.0f;  // a reach of 0 or less lets no pair touch
  for (int i = 0; i < n; ++i) {
    const Verlet& p = *verlets[i];
    positions[i] = {p.X, p.Y};
    searchable[i] = p.ghost == 0;
  }
  if (contacts) {
    grid = gridfor(reach, n);
    sortentries(n);
  }
  for (int i = 0; i < n; ++i) {
    Verlet& v = *verlets[i];
    if (v.active == 1) {
      clamptoworld(v);
      const Position was = positions[i];
      positions[i] = {v.X, v.Y};
      const bool moved = !(was.x == v.X && was.y == v.Y);  // the clamp seldom moves a point
      if (contacts && moved) refile(i, n);
    }
    if (v.active != 1 || !inactiveregion(v)) continue;
    integrate(v);
    searchable[i] = false;
    if (!contacts) continue;
    leave(i);
    if (v.ghost == 0) search(v, reach, n);
  }
  for (int i = 0; i < n; ++i) verlets[i]->done = 0;
  return 0;
}

}  // namespace pondfall
