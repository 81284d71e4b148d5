// The fast contact search. Every searchable point (not integrated yet in this phase, not a
// ghost, with finite coordinates) is filed under a grid cell. Cells are hashed into buckets so
// that the grid needs no bounds: a row's cells take consecutive buckets, so the three cells of a
// row of a neighbourhood are three neighbouring runs of memory; where the world box has few
// enough cells, its rows follow one another instead of being hashed, so that rows near each
// other share no bucket. At the start of the phase the points are sorted by bucket into one
// dense array, each bucket a run of it with some room to spare. A point leaving its cell during
// the phase (pushed, or clamped into the box) moves to its new bucket's spare room or, when that
// is full, to the bucket's overflow list. All the memory is taken once, like the tables'.
//
// Why it finds exactly the reference's contacts, in the reference's order:
// - A cell's side is a power of two at least the reach F, so a cell index is an exact floor and
//   two points less than a side apart on an axis lie in the same or neighbouring cells.
// - The integrated point v gathers, from the 3 x 3 cells around its position g, every candidate
//   truly nearer to g than a window W on each axis, W being at most g's distance to the edge of
//   that block (rounding is monotone, so the float test keeps a superset of them), and visits
//   them in ascending slot order. A pair passes the reference's reach test only when the two
//   are truly less than F apart on both axes; so while v stays less than W - F from g, no
//   candidate outside the gathered ones can pass. When a push moves v farther, the rest are
//   gathered again around its new position.
// - Each point is filed once, and a gather reads each of its buckets once; when two rows of a
//   neighbourhood share buckets, entries are told apart by their own cell.
// - Points of v's own group never touch it, so a gather may leave them out.
// - Points with a NaN or infinite coordinate fail every reach test, as v or as candidate, so
//   they are left out; a point's filing is brought up to date at every write to it.
#include "physics/contactgrid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "physics/pointpair.h"
#include "physics/verlet.h"
#include "physics/world.h"

namespace pondfall {

namespace {

constexpr int none = -1;
constexpr int overflowed = -2;  // entryof a slot in its bucket's overflow list
constexpr int mostbuckets = 1 << 16;
// Cell indices are held within this; points farther out share the outermost cells, which costs
// time, never a contact.
constexpr double cellbound = 1 << 29;

struct Cell {
  int x, y;
  bool operator==(const Cell&) const = default;
};

struct Grid {
  double side = 1.0;  // a power of two, at least the reach
  double perside = 1.0;
  int buckets = 0;     // a power of two
  std::uint32_t rowstride = 0;  // buckets from a row to the next, or 0: rows hashed
};
Grid grid;

// Every slot's position, as the pair test reads and writes it, and what else the test reads of
// it before a contact (neither changes during a step), so that a point itself is read only
// when it is touched.
std::array<Position, verletcapacity> positions;
struct Traits {
  int id;
  float siz;
  float friccr;
  float mass;
  int active;
};
std::array<Traits, verletcapacity> traits;

// A contact also writes the other point's friction factor and position. They are kept here too
// for the phase: a point not yet reached takes them back at its turn, and a point already passed
// (never integrated this phase) at the end, so the points themselves are only read in order.
std::array<float, verletcapacity> fricaps;
std::array<bool, verletcapacity> late;  // passed, and pushed since
std::array<int, verletcapacity> latelist;
int latecount = 0;

// The other point of a contact, as pushapart reads and writes it.
struct Other {
  float& X;
  float& Y;
  float& fricap;
  float friccr;
  float mass;
  int active;
};
std::array<bool, verletcapacity> searchable;
// Where each slot is filed: its cell and bucket, its entry (or overflowed), and its neighbours
// in an overflow list.
std::array<Cell, verletcapacity> cellofslot;
std::array<int, verletcapacity> bucketof;
std::array<int, verletcapacity> entryof;
std::array<int, verletcapacity> nextover;
std::array<int, verletcapacity> previousover;

// The entries, bucket by bucket, a column a value, so that a row's runs are read four at a time:
// bucket b holds [first, end) of its run, with room up to the next run's first. Each gets room
// for some more than it starts with. A place that holds no point has no position (NaN), which no
// test keeps, so a row's three runs are read as one.
constexpr int spareeach = 1;
constexpr int sparepart = 4;  // and a quarter as many again as the bucket starts with
constexpr int spare(int count) { return spareeach + count / sparepart; }
constexpr int entrycapacity = verletcapacity + verletcapacity / sparepart +
                              spareeach * (mostbuckets + 1) + 4;  // 4: a group read past the last
std::array<float, entrycapacity> entryx;
std::array<float, entrycapacity> entryy;
std::array<int, entrycapacity> entryslot;
// Each entry's collision group, kept only while gathers leave the searching point's group out
// (see movepointsgrid).
std::array<int, entrycapacity> entryid;
bool bygroup = false;
constexpr float empty = std::numeric_limits<float>::quiet_NaN();
struct Run {
  int first, end;
};
std::array<Run, mostbuckets + 1> runs;
// The first slot of each bucket's overflow list, and how many slots overflowed: seldom any, so
// a gather reads no list then.
std::array<int, mostbuckets + 1> overflow;
int overflowing = 0;

// The candidates of one gather, and a bitmap that orders a large gather in linear time.
std::array<int, verletcapacity> gathered;
std::array<std::uint64_t, verletcapacity / 64 + 1> marks;

// A side of at least 9/8 of the reach leaves some room beyond it, so small pushes need no new
// gather.
// About a bucket for two points keeps them short without clearing more than the world needs.
Grid gridfor(float reach, int n) {
  Grid g;
  const double want = static_cast<double>(reach) * 1.125;
  while (g.side < want) g.side *= 2.0;
  g.perside = 1.0 / g.side;  // exact: side is 2^k
  g.buckets = std::clamp(static_cast<int>(std::bit_ceil(static_cast<unsigned>(n))) / 2, 16,
                         mostbuckets);
  // While the world box has at most about two cells a point, its rows take buckets one after
  // another, so that rows near each other share none; otherwise rows are hashed.
  const double columns = (static_cast<double>(worldright) - worldleft) * g.perside + 3.0;
  const double rows = (static_cast<double>(worldbottom) - worldtop) * g.perside + 3.0;
  const double cells = columns * rows;
  if (columns >= 3.0 && rows >= 3.0 && cells <= 4.0 * g.buckets && cells <= mostbuckets) {
    g.rowstride = static_cast<std::uint32_t>(columns);
    g.buckets = static_cast<int>(std::bit_ceil(static_cast<unsigned>(cells)));
  }
  return g;
}

// The exact floor of v / side, held within the cell bound; v is finite.
int cellof(float v) {
  const double q = std::clamp(static_cast<double>(v) * grid.perside, -cellbound, cellbound);
  const int t = static_cast<int>(q);  // toward zero
  return t > q ? t - 1 : t;
}

Cell cellat(Position p) { return {cellof(p.x), cellof(p.y)}; }

int bucketfor(Cell c) {
  std::uint32_t row = static_cast<std::uint32_t>(c.y);
  if (grid.rowstride != 0) {
    row *= grid.rowstride;
  } else {
    row *= 0x9E3779B1u;
    row ^= row >> 15;
  }
  return static_cast<int>((row + static_cast<std::uint32_t>(c.x)) &
                          static_cast<std::uint32_t>(grid.buckets - 1));
}

bool finite(Position p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool candidate(int slot) { return searchable[slot] && finite(positions[slot]); }

void putentry(int e, int slot) {
  entryx[e] = positions[slot].x;
  entryy[e] = positions[slot].y;
  entryslot[e] = slot;
  if (bygroup) entryid[e] = traits[slot].id;
  entryof[slot] = e;
}

// Files every candidate among the first n slots, in ascending slot order within each bucket.
void sortentries(int n) {
  std::fill_n(runs.begin(), grid.buckets + 1, Run{0, 0});
  std::fill_n(overflow.begin(), grid.buckets + 1, none);
  overflowing = 0;
  for (int i = 0; i < n; ++i) {
    entryof[i] = none;
    if (!candidate(i)) continue;
    cellofslot[i] = cellat(positions[i]);
    bucketof[i] = bucketfor(cellofslot[i]);
    ++runs[bucketof[i]].end;  // counted here, placed below
  }
  int at = 0;
  for (int b = 0; b <= grid.buckets; ++b) {
    const int count = runs[b].end;
    runs[b] = {at, at};
    at += count + spare(count);
  }
  std::fill_n(entryx.begin(), at + 4, empty);
  for (int i = 0; i < n; ++i) {
    if (!candidate(i)) continue;
    const int e = runs[bucketof[i]].end++;
    putentry(e, i);
  }
}

// Takes the slot out of its bucket: from the run, where the bucket's last entry fills the gap,
// or from the overflow list.
void takeout(int slot) {
  Run& run = runs[bucketof[slot]];
  const int e = entryof[slot];
  if (e == overflowed) {
    if (previousover[slot] != none) nextover[previousover[slot]] = nextover[slot];
    else overflow[bucketof[slot]] = nextover[slot];
    if (nextover[slot] != none) previousover[nextover[slot]] = previousover[slot];
    --overflowing;
  } else {
    const int last = --run.end;
    entryx[e] = entryx[last];
    entryy[e] = entryy[last];
    entryslot[e] = entryslot[last];
    if (bygroup) entryid[e] = entryid[last];
    entryof[entryslot[e]] = e;
    entryx[last] = empty;
  }
  entryof[slot] = none;
}

// Files the slot under cell c: in its bucket's run while there is room, else in its overflow.
void putin(int slot, Cell c) {
  const int b = bucketfor(c);
  Run& run = runs[b];
  cellofslot[slot] = c;
  bucketof[slot] = b;
  if (run.end < runs[b + 1].first) {
    putentry(run.end++, slot);
    return;
  }
  entryof[slot] = overflowed;
  previousover[slot] = none;
  nextover[slot] = overflow[b];
  if (overflow[b] != none) previousover[overflow[b]] = slot;
  overflow[b] = slot;
  ++overflowing;
}

// Brings the slot's filing up to date after a write to its position or to whether it can
// still be searched.
void refile(int slot) {
  const bool wanted = candidate(slot);
  const Cell c = wanted ? cellat(positions[slot]) : Cell{};
  if (entryof[slot] != none) {
    if (wanted && c == cellofslot[slot]) {
      if (entryof[slot] != overflowed) putentry(entryof[slot], slot);
      return;
    }
    takeout(slot);
  }
  if (wanted) putin(slot, c);
}

// Orders the gathered slots ascending. A gather comes nearly in order, so insertion is quickest
// up to a few dozen (measured in dense sand); a longer one goes through a bitmap of the slots
// when they lie close together, as the points of a pile of bodies made one after another do,
// otherwise it is sorted. A world in a single cell costs no more than the reference's scan.
constexpr int insertedmost = 64;

void order(int count) {
  if (count <= insertedmost) {
    for (int i = 1; i < count; ++i) {
      const int slot = gathered[i];
      int k = i;
      for (; k > 0 && gathered[k - 1] > slot; --k) gathered[k] = gathered[k - 1];
      gathered[k] = slot;
    }
    return;
  }
  const auto [lowest, highest] = std::minmax_element(gathered.begin(), gathered.begin() + count);
  const int low = *lowest, high = *highest;
  if ((high - low) / 64 > 2 * count) {
    std::sort(gathered.begin(), gathered.begin() + count);
    return;
  }
  for (int i = 0; i < count; ++i) marks[gathered[i] >> 6] |= std::uint64_t{1} << (gathered[i] & 63);
  int out = 0;
  for (int word = low >> 6; word <= high >> 6; ++word) {
    for (std::uint64_t bits = marks[word]; bits != 0; bits &= bits - 1) {
      gathered[out++] = word * 64 + std::countr_zero(bits);
    }
    marks[word] = 0;
  }
}

// Where a gather looks and how far the searching point may then move. The 3 x 3 cells around a
// point g hold every point truly nearer to g on an axis than g's margin there, its distance to
// the nearer edge of the block (at least a side). A gather keeps those: `reach` per axis, the
// margins, or a side where cells are folded at the bound. A point v may then move while
// truly less than reach - F from g on each axis: every point within F of it is still kept.
struct Window {
  Position at;          // g
  float x, y;           // the reach on each axis
  double movex, movey;  // how far v may move on each axis
};

// g's margin on one axis: exact in double, g and the cell edges being within a few sides.
double margin(float g, int cell) {
  if (cell <= -cellbound || cell >= cellbound) return grid.side;
  const double left = static_cast<double>(g) - (cell - 1) * grid.side;
  const double right = (cell + 2) * grid.side - static_cast<double>(g);
  return std::min(left, right);
}

// A float's bits and back (std::bit_cast is missing from some standard libraries).
std::uint32_t bitsof(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

float floatof(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// The greatest float not above v, so that the float tests compare against it exactly.
// v is positive and finite, so the float below is the one whose bits are one less.
float downto(double v) {
  const float f = static_cast<float>(v);
  return static_cast<double>(f) > v ? floatof(bitsof(f) - 1u) : f;
}

// How far v may move: a little less than reach - F, so that the check, rounded, never lets it
// go as far.
double leeway(float reach, float F) {
  return (static_cast<double>(reach) - static_cast<double>(F)) * (1.0 - 0x1p-40);
}

// How far beyond F a gather reaches, as a part of F: farther keeps more points to test, nearer
// gathers again after smaller moves. The best part depends on how far contacts push points
// (far in loose sand, little in resting bodies), so each phase sets it from how often the
// previous one gathered again: a gather again costs less than the candidates a wider reach
// carries, until about a third of the gathers are gathers again (measured in loose sand; in
// resting bodies the nearest reach is best). Only the time a phase takes depends on it.
struct Reaching {
  double part = 0.5;
  int gathers = 0;
  int again = 0;
};
Reaching reaching;

void adjustreach() {
  const double again = reaching.gathers > 0 ? double(reaching.again) / reaching.gathers : 0.0;
  if (again > 0.35) reaching.part = std::min(reaching.part * 1.25, 1.0);
  if (again < 0.25) reaching.part = std::max(reaching.part * 0.8, 0.125);
  reaching.gathers = reaching.again = 0;
}

Window windowat(float x, float y, Cell centre, float F) {
  const double most = (1.0 + reaching.part) * static_cast<double>(F);
  Window w{{x, y},
           downto(std::min(margin(x, centre.x), most)),
           downto(std::min(margin(y, centre.y), most)),
           0.0,
           0.0};
  w.movex = leeway(w.x, F);
  w.movey = leeway(w.y, F);
  return w;
}

// A candidate truly nearer than the reach on both axes always passes: rounding is monotone.
bool inside(const Window& w, float x, float y) {
  return std::fabs(w.at.x - x) <= w.x && std::fabs(w.at.y - y) <= w.y;
}

// Rounding is monotone: a move truly as large as the leeway never reads as less.
bool stillin(const Window& w, const Verlet& v) {
  return std::fabs(static_cast<double>(v.X) - w.at.x) < w.movex &&
         std::fabs(static_cast<double>(v.Y) - w.at.y) < w.movey;
}

// Whether the bucket runs of two rows of a neighbourhood, three buckets each, overlap.
bool overlap(int a, int b) {
  const int d = (a - b) & (grid.buckets - 1);
  return d <= 2 || d >= grid.buckets - 2;
}

// Adds the slots above `after` among the entries [from, to) that lie within the window; with
// Bygroup, only those outside `group`.
template <bool Bygroup>
int scan(int from, int to, const Window& w, int after, int group, int count) {
#if defined(__SSE2__)
  const __m128 gx = _mm_set1_ps(w.at.x), gy = _mm_set1_ps(w.at.y);
  const __m128 reachx = _mm_set1_ps(w.x), reachy = _mm_set1_ps(w.y);
  const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
  const __m128i above = _mm_set1_epi32(after);
  const __m128i own = _mm_set1_epi32(group);
  for (int e = from; e < to; e += 4) {
    const __m128 dx = _mm_and_ps(_mm_sub_ps(gx, _mm_loadu_ps(&entryx[e])), magnitude);
    const __m128 dy = _mm_and_ps(_mm_sub_ps(gy, _mm_loadu_ps(&entryy[e])), magnitude);
    const __m128i slot = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&entryslot[e]));
    __m128 keep = _mm_and_ps(_mm_and_ps(_mm_cmple_ps(dx, reachx), _mm_cmple_ps(dy, reachy)),
                             _mm_castsi128_ps(_mm_cmpgt_epi32(slot, above)));
    if constexpr (Bygroup) {
      const __m128i id = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&entryid[e]));
      keep = _mm_andnot_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(id, own)), keep);
    }
    const int lanes = _mm_movemask_ps(keep) & (to - e >= 4 ? 0xF : (1 << (to - e)) - 1);
    // Every lane written, the kept ones counted: no branch to mispredict.
    for (int k = 0; k < 4; ++k) {
      gathered[count] = entryslot[e + k];
      count += (lanes >> k) & 1;
    }
  }
#else
  for (int e = from; e < to; ++e) {
    if (entryslot[e] > after && !(Bygroup && entryid[e] == group) &&
        inside(w, entryx[e], entryy[e])) {
      gathered[count++] = entryslot[e];
    }
  }
#endif
  return count;
}

int scanrow(int from, int to, const Window& w, int after, int group, int count) {
  return bygroup ? scan<true>(from, to, w, after, group, count)
                 : scan<false>(from, to, w, after, group, count);
}

// The same for one bucket, where it may also hold a cell of another row of the neighbourhood:
// entries are then told apart by their own cell.
int scancell(int b, Cell c, const Window& w, int after, int count) {
  for (int e = runs[b].first; e < runs[b].end; ++e) {
    const int slot = entryslot[e];
    if (slot > after && cellofslot[slot] == c && inside(w, entryx[e], entryy[e])) {
      gathered[count++] = slot;
    }
  }
  return count;
}

// Every candidate slot above `after` in the 3 x 3 cells around (x, y) that lies within the
// window there, ascending.
int gather(float x, float y, int after, int group, float F, Window& w) {
  ++reaching.gathers;
  reaching.again += after != none;
  const Cell centre = cellat({x, y});
  w = windowat(x, y, centre, F);
  std::array<int, 3> rowbucket;
  for (int dy = -1; dy <= 1; ++dy) rowbucket[dy + 1] = bucketfor({centre.x - 1, centre.y + dy});
  const bool shared = overlap(rowbucket[0], rowbucket[1]) || overlap(rowbucket[0], rowbucket[2]) ||
                      overlap(rowbucket[1], rowbucket[2]);
  const int last = grid.buckets - 1;
  int count = 0;
  // The lower row first: worlds are mostly built from the floor up, row by row, so the slots
  // come nearly in order, which the insertion sort finishes quickly.
  for (int dy = 1; dy >= -1; --dy) {
    const int b = rowbucket[dy + 1];
    if (shared) {
      for (int dx = -1; dx <= 1; ++dx) {
        count = scancell((b + dx + 1) & last, {centre.x + dx, centre.y + dy}, w, after, count);
      }
    } else if (b + 2 <= last) {
      count = scanrow(runs[b].first, runs[b + 2].end, w, after, group, count);
    } else {  // the row wraps past the last bucket
      count = scanrow(runs[b].first, runs[last].end, w, after, group, count);
      count = scanrow(runs[0].first, runs[b + 2 - grid.buckets].end, w, after, group, count);
    }
  }
  if (overflowing > 0) {
    for (int dy = -1; dy <= 1; ++dy) {
      // none has every bit set: a row whose three lists are all empty reads as none.
      const int b = rowbucket[dy + 1];
      if ((overflow[b] & overflow[(b + 1) & last] & overflow[(b + 2) & last]) == none) continue;
      for (int dx = -1; dx <= 1; ++dx) {
        const Cell c{centre.x + dx, centre.y + dy};
        for (int k = overflow[(rowbucket[dy + 1] + dx + 1) & last]; k != none; k = nextover[k]) {
          if (k > after && cellofslot[k] == c && inside(w, positions[k].x, positions[k].y)) {
            gathered[count++] = k;
          }
        }
      }
    }
  }
  order(count);
  return count;
}

// The contacts of the just-integrated point v, in ascending slot order as the reference makes
// them, each against v's position as the earlier ones left it.
void search(Verlet& v, int i, float reach) {
  if (!std::isfinite(v.X) || !std::isfinite(v.Y)) return;
  Window w;
  int count = gather(v.X, v.Y, none, v.ID, reach, w);
  for (int at = 0; at < count; ++at) {
    const int j = gathered[at];
    Offset o;
    Overlap lap;
    if (!withinreach(v, positions[j], reach, o) ||
        !overlapping(v, o, traits[j].id, traits[j].siz, lap)) {
      continue;
    }
    const Traits& t = traits[j];
    Other other{positions[j].x, positions[j].y, fricaps[j], t.friccr, t.mass, t.active};
    pushapart(v, other, lap);
    if (j < i && !late[j]) {
      late[j] = true;
      latelist[latecount++] = j;
    }
    refile(j);
    if (!std::isfinite(v.X) || !std::isfinite(v.Y)) return;
    if (stillin(w, v)) continue;
    count = gather(v.X, v.Y, j, v.ID, reach, w);
    at = -1;
  }
}

// What contacts have done to the point in the slot since the phase began.
void takeback(Verlet& p, int slot) {
  p.X = positions[slot].x;
  p.Y = positions[slot].y;
  p.fricap = fricaps[slot];
}

}  // namespace

int movepointsgrid() {
  const int n = verletcount;
  const float reach = static_cast<float>(maxdiameter);
  const bool contacts = reach > 0.0f;  // a reach of 0 or less lets no pair touch
  int grouped = 0;  // slots in the group of the slot before
  for (int i = 0; i < n; ++i) {
    const Verlet& p = *verlets[i];
    positions[i] = {p.X, p.Y};
    traits[i] = {p.ID, p.Siz, p.friccr, p.mass, p.active};
    fricaps[i] = p.fricap;
    searchable[i] = p.ghost == 0;
    grouped += i > 0 && p.ID == traits[i - 1].id;
  }
  if (contacts) {
    // A body's points share a group and are made together, so neighbouring slots tell whether
    // groups are worth leaving out of a gather: a point's own body crowds its neighbourhood, yet
    // never touches it. Loose points, each its own group, would only pay for the check.
    bygroup = grouped * 4 >= n;
    grid = gridfor(reach, n);
    adjustreach();
    sortentries(n);
  }
  for (int i = 0; i < n; ++i) {
    Verlet& v = *verlets[i];
    takeback(v, i);
    // The search keeps its own marks, so the point's is only left as the phase leaves it.
    v.done = 0;
    if (v.active == 1) {
      clamptoworld(v);
      const Position was = positions[i];
      positions[i] = {v.X, v.Y};
      const bool moved = !(was.x == v.X && was.y == v.Y);  // the clamp seldom moves a point
      if (contacts && moved) refile(i);
    }
    if (v.active != 1 || !inactiveregion(v)) continue;
    integrate(v);
    searchable[i] = false;
    if (!contacts) continue;
    if (entryof[i] != none) takeout(i);
    if (v.ghost == 0) search(v, i, reach);
  }
  for (int k = 0; k < latecount; ++k) {
    const int j = latelist[k];
    takeback(*verlets[j], j);
    late[j] = false;
  }
  latecount = 0;
  return 0;
}

}  // namespace pondfall
