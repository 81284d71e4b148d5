// The fast contact search: the reference's contacts, in the reference's order, found through a
// grid instead of a scan of every pair.
//
// The phase in brief. At its start every searchable point (not integrated yet in this phase,
// not a ghost, with finite coordinates) is filed under the grid cell that holds it; a cell's
// bucket is where its points' entries lie, buckets one after another in one dense array, each
// with some spare room. Then, slot by slot, a point is integrated and searches: it gathers the
// entries of the 3 x 3 cells around it that lie within a window, orders them by slot, and tests
// each pair as the reference does. A point a contact pushes out of its cell is filed again, in
// its new bucket's spare room or, when that is full, in the bucket's overflow list. The memory
// is the world's own (ContactGrid), taken as its points enter it, never in a step.
//
// Why it finds exactly the reference's contacts, in the reference's order:
// - A cell's side is a power of two at least the reach F, so a cell index is an exact floor and
//   two points less than a side apart on an axis lie in the same or neighbouring cells.
// - The integrated point v gathers, from the 3 x 3 cells around its position g, every candidate
//   truly nearer to g than the window's reach W on each axis, W being at most g's distance to
//   the edge of that block (rounding is monotone, so the float test keeps a superset of them),
//   and visits them in ascending slot order. A pair passes the reference's reach test only when
//   the two are truly less than F apart on both axes; so while v stays less than W - F from g,
//   no candidate outside the gathered ones can pass. When a push moves v farther, the rest are
//   gathered again around its new position.
// - Each point is filed once, and a gather reads each of its buckets once; when two rows of a
//   neighbourhood share buckets, entries are told apart by their own cell.
// - Points of v's own group never touch it, so a gather may leave them out.
// - Points with a NaN or infinite coordinate fail every reach test, as v or as candidate, so
//   they are left out; a point's filing is brought up to date at every write to it.
// How the grid is laid out, how a gather is ordered and how far it reaches change only the
// time the phase takes.
//
// Four layers sit on top of the plain grid: the rows laid out (gridfor), the overflow lists
// (Entries), the adaptive reach (AdaptiveReach) and the group filter (scanrows). Each stays
// because it makes the phase cheaper on some of pondfall-bench's worlds; docs/benchmarks.md
// gives what each saves there, and how that was counted.
#include "physics/contactgrid.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "physics/bitcopy.h"
#include "physics/entryscan.h"
#include "physics/pointpair.h"
#include "physics/verlet.h"
#include "physics/worldbox.h"

namespace pondfall {

namespace {

constexpr int none = -1;
constexpr int mostbuckets = 1 << 16;
// Cell indices are held within this; points farther out share the outermost cells, which costs
// time, never a contact.
constexpr double cellbound = 1 << 29;

}  // namespace

// The fast search's scratch and its phase: one of these for each world, sized by its points.
struct ContactGrid {
  // ---- The grid ----

  struct Cell {
    int x, y;
    bool operator==(const Cell&) const = default;
  };

  struct Grid {
    double side = 1.0;  // a power of two, at least the reach
    double perside = 1.0;
    int buckets = 0;              // a power of two
    std::uint32_t rowstride = 0;  // buckets from a row to the next, or 0: rows hashed
  };

  // A side of at least 9/8 of the reach leaves some room beyond it, so small pushes need no new
  // gather. About a bucket for two points keeps them short without clearing more than the world
  // needs.
  Grid gridfor(const World& w, float reach, int n) {
    Grid g;
    const double want = static_cast<double>(reach) * 1.125;
    while (g.side < want) g.side *= 2.0;
    g.perside = 1.0 / g.side;  // exact: side is 2^k
    g.buckets = std::clamp(static_cast<int>(std::bit_ceil(static_cast<unsigned>(n))) / 2, 16,
                           mostbuckets);
    // Rows laid out: while the world box has at most about two cells a point, its rows take
    // buckets one after another, so that rows near each other share none; otherwise rows are
    // hashed.
    const double columns = (static_cast<double>(w.worldright) - w.worldleft) * g.perside + 3.0;
    const double rows = (static_cast<double>(w.worldbottom) - w.worldtop) * g.perside + 3.0;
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

  // A row's cells take consecutive buckets, so the three cells of a row of a neighbourhood are
  // three neighbouring runs of entries.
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

  // ---- The points, as the phase keeps them ----

  // What the pair test reads of a slot before a contact, and what a contact writes to the other
  // point (its position and friction factor), side by side for the phase, so that a point itself
  // is only read in slot order. A point not yet reached takes the written values back at its
  // turn, a point already passed at the end of the phase.
  struct Traits {
    int id;
    float siz;
    float friccr;
    float mass;
    int active;
  };
  struct Points {
    std::vector<Position> position;  // kept in step with every write to the point
    std::vector<Traits> traits;     // unchanged during a step
    std::vector<float> fricap;
    std::vector<char> searchable;  // not integrated yet, not a ghost
    // The passed points a contact has pushed since, each listed once.
    std::vector<char> passedpushed;
    std::vector<int> passedlist;
    int passedcount = 0;
  };

  // The other point of a contact, as pushapart reads and writes it.
  struct Other {
    float& X;
    float& Y;
    float& fricap;
    float friccr;
    float mass;
    int active;
  };

  bool finite(Position p) { return std::isfinite(p.x) && std::isfinite(p.y); }
  bool candidate(int slot) { return points.searchable[slot] && finite(points.position[slot]); }

  // ---- The entries ----

  // The entries, bucket by bucket, a column a value, so that a row's runs are read four at a
  // time: bucket b holds [first, end) of its run, with spare room up to the next run's first (a
  // last run, past the last bucket, closes the array). A place that holds no point has no
  // position (NaN), which no test keeps, so a row's three runs are read as one.
  static constexpr int spareeach = 1;
  static constexpr int sparepart = 4;  // and a quarter as many again as the bucket starts with
  static constexpr int spare(int count) { return spareeach + count / sparepart; }
  static constexpr float empty = std::numeric_limits<float>::quiet_NaN();

  struct Run {
    int first, end;
  };
  struct Entries {
    std::vector<float> x;
    std::vector<float> y;
    std::vector<int> slot;
    // Each entry's collision group, kept only while gathers leave the searching point's own
    // group out (see movepointsgrid).
    std::vector<int> group;
    std::vector<Run> runs;
    // Overflow lists: the slots filed in a bucket whose spare room was full, the first of each
    // bucket's list here, linked through the filing. Seldom any, so a gather reads none then;
    // cheaper than filing every point again whenever a bucket is full.
    std::vector<int> firstoverflow;
    int overflowcount = 0;
  };

  // ---- The filing: where each slot is ----

  static constexpr int inoverflow = -2;  // the entry of a slot held in its bucket's overflow list
  struct Filing {
    std::vector<Cell> cell;
    std::vector<int> bucket;
    std::vector<int> entry;  // or none, or inoverflow
    std::vector<int> nextoverflow;
    std::vector<int> previousoverflow;
  };

  void putentry(int e, int slot) {
    entries.x[e] = points.position[slot].x;
    entries.y[e] = points.position[slot].y;
    entries.slot[e] = slot;
    if (groupfilter) entries.group[e] = points.traits[slot].id;
    filing.entry[slot] = e;
  }

  // Files every candidate among the first n slots, in ascending slot order within each bucket.
  void fileall(int n) {
    std::fill_n(entries.runs.begin(), grid.buckets + 1, Run{0, 0});
    std::fill_n(entries.firstoverflow.begin(), grid.buckets + 1, none);
    entries.overflowcount = 0;
    for (int i = 0; i < n; ++i) {
      filing.entry[i] = none;
      if (!candidate(i)) continue;
      filing.cell[i] = cellat(points.position[i]);
      filing.bucket[i] = bucketfor(filing.cell[i]);
      ++entries.runs[filing.bucket[i]].end;  // counted here, placed below
    }
    int at = 0;
    for (int b = 0; b <= grid.buckets; ++b) {
      const int count = entries.runs[b].end;
      entries.runs[b] = {at, at};
      at += count + spare(count);
    }
    std::fill_n(entries.x.begin(), at + scanspill, empty);
    for (int i = 0; i < n; ++i) {
      if (!candidate(i)) continue;
      const int e = entries.runs[filing.bucket[i]].end++;
      putentry(e, i);
    }
  }

  // Takes the slot out of its bucket: from the run, where the bucket's last entry fills the gap,
  // or from the overflow list.
  void takeout(int slot) {
    const int b = filing.bucket[slot];
    const int e = filing.entry[slot];
    if (e == inoverflow) {
      const int previous = filing.previousoverflow[slot], next = filing.nextoverflow[slot];
      if (previous != none) filing.nextoverflow[previous] = next;
      else entries.firstoverflow[b] = next;
      if (next != none) filing.previousoverflow[next] = previous;
      --entries.overflowcount;
    } else {
      const int last = --entries.runs[b].end;
      entries.x[e] = entries.x[last];
      entries.y[e] = entries.y[last];
      entries.slot[e] = entries.slot[last];
      if (groupfilter) entries.group[e] = entries.group[last];
      filing.entry[entries.slot[e]] = e;
      entries.x[last] = empty;
    }
    filing.entry[slot] = none;
  }

  // Files the slot under cell c: in its bucket's run while there is room, else in its overflow
  // list.
  void putin(int slot, Cell c) {
    const int b = bucketfor(c);
    filing.cell[slot] = c;
    filing.bucket[slot] = b;
    if (entries.runs[b].end < entries.runs[b + 1].first) {
      putentry(entries.runs[b].end++, slot);
      return;
    }
    const int first = entries.firstoverflow[b];
    filing.entry[slot] = inoverflow;
    filing.previousoverflow[slot] = none;
    filing.nextoverflow[slot] = first;
    if (first != none) filing.previousoverflow[first] = slot;
    entries.firstoverflow[b] = slot;
    ++entries.overflowcount;
  }

  // Brings the slot's filing up to date after a write to its position or to whether it can
  // still be searched.
  void refile(int slot) {
    const bool wanted = candidate(slot);
    const Cell c = wanted ? cellat(points.position[slot]) : Cell{};
    const int e = filing.entry[slot];
    if (e != none) {
      if (wanted && c == filing.cell[slot]) {
        if (e != inoverflow) putentry(e, slot);
        return;
      }
      takeout(slot);
    }
    if (wanted) putin(slot, c);
  }

  // ---- The window of a gather ----

  // Where a gather looks and how far the searching point may then move. The 3 x 3 cells around a
  // point g hold every point truly nearer to g on an axis than g's margin there, its distance to
  // the nearer edge of the block (at least a side). A gather keeps the entries within `reach` of
  // g on each axis: no more than the margin, or a side where cells are folded at the bound. v
  // may then move while truly less than its leeway, reach - F, from g on each axis: every point
  // within F of it is still kept.
  struct Window {
    Position g;
    float reachx, reachy;
    double leewayx, leewayy;
  };

  // g's margin on one axis: exact in double, g and the cell edges being within a few sides.
  double margin(float g, int cell) {
    if (cell <= -cellbound || cell >= cellbound) return grid.side;
    const double left = static_cast<double>(g) - (cell - 1) * grid.side;
    const double right = (cell + 2) * grid.side - static_cast<double>(g);
    return std::min(left, right);
  }

  // The greatest float not above v, so that the float tests compare against it exactly.
  // v is positive and finite, so the float below is the one whose bits are one less.
  float downto(double v) {
    const float f = static_cast<float>(v);
    return static_cast<double>(f) > v ? bitcopy<float>(bitcopy<std::uint32_t>(f) - 1u) : f;
  }

  // A little less than reach - F, so that the check, rounded, never lets v go as far.
  double leeway(float reach, float F) {
    return (static_cast<double>(reach) - static_cast<double>(F)) * (1.0 - 0x1p-40);
  }

  // The adaptive reach: how far beyond F a gather reaches, as a part of F. Farther keeps more
  // points to test, nearer gathers again after smaller moves. The best part depends on how far
  // contacts push points (far in loose sand, little in resting bodies), so each phase sets it
  // from how often the previous one gathered again: a gather again costs less than the
  // candidates a wider reach carries, until about a third of the gathers are gathers again.
  // No fixed part suits every world: each one tried (the starting half, the eighth the ducks
  // settle on, a whole F) is costlier than the adaptive part on the settled ducks or the sand.
  struct AdaptiveReach {
    double part = 0.5;
    int gathers = 0;
    int regathers = 0;
  };

  void adjustreach() {
    const double again =
        adaptive.gathers > 0 ? double(adaptive.regathers) / adaptive.gathers : 0.0;
    if (again > 0.35) adaptive.part = std::min(adaptive.part * 1.25, 1.0);
    if (again < 0.25) adaptive.part = std::max(adaptive.part * 0.8, 0.125);
    adaptive.gathers = adaptive.regathers = 0;
  }

  Window windowat(Position g, Cell centre, float F) {
    const double most = (1.0 + adaptive.part) * static_cast<double>(F);
    Window w{g,
             downto(std::min(margin(g.x, centre.x), most)),
             downto(std::min(margin(g.y, centre.y), most)),
             0.0,
             0.0};
    w.leewayx = leeway(w.reachx, F);
    w.leewayy = leeway(w.reachy, F);
    return w;
  }

  // A candidate truly nearer than the reach on both axes always passes: rounding is monotone.
  bool inside(const Window& w, float x, float y) {
    return std::fabs(w.g.x - x) <= w.reachx && std::fabs(w.g.y - y) <= w.reachy;
  }

  // Rounding is monotone: a move truly as large as the leeway never reads as less.
  bool stillin(const Window& w, const Verlet& v) {
    return std::fabs(static_cast<double>(v.X) - w.g.x) < w.leewayx &&
           std::fabs(static_cast<double>(v.Y) - w.g.y) < w.leewayy;
  }

  // ---- The gather ----


  // The group filter: a point's own body crowds its neighbourhood, yet never touches it, so the
  // gather leaves it out rather than order and test it.
  int scanrows(const EntryRuns& runs, const Window& w, int after, int group, int count) {
    const EntryColumns columns{entries.x.data(), entries.y.data(), entries.slot.data(), entries.group.data()};
    const ScanWindow window{w.g.x, w.g.y, w.reachx, w.reachy, after, group, groupfilter};
    return scanentries(columns, runs, window, gathered.data(), count, path);
  }

  // The same for one bucket, where it may also hold a cell of another row of the neighbourhood:
  // entries are then told apart by their own cell.
  int scancell(int b, Cell c, const Window& w, int after, int count) {
    for (int e = entries.runs[b].first; e < entries.runs[b].end; ++e) {
      const int slot = entries.slot[e];
      if (slot > after && filing.cell[slot] == c && inside(w, entries.x[e], entries.y[e])) {
        gathered[count++] = slot;
      }
    }
    return count;
  }

  // The slots in the overflow lists of the 3 x 3 cells around centre.
  int scanoverflow(const std::array<int, 3>& rowbucket, Cell centre, const Window& w, int after,
                   int count) {
    const int last = grid.buckets - 1;
    const std::vector<int>& first = entries.firstoverflow;
    for (int dy = -1; dy <= 1; ++dy) {
      // none has every bit set: a row whose three lists are all empty reads as none.
      const int b = rowbucket[dy + 1];
      if ((first[b] & first[(b + 1) & last] & first[(b + 2) & last]) == none) continue;
      for (int dx = -1; dx <= 1; ++dx) {
        const Cell c{centre.x + dx, centre.y + dy};
        for (int k = first[(b + dx + 1) & last]; k != none; k = filing.nextoverflow[k]) {
          const Position p = points.position[k];
          if (k > after && filing.cell[k] == c && inside(w, p.x, p.y)) gathered[count++] = k;
        }
      }
    }
    return count;
  }

  // Orders the gathered slots ascending. A gather comes nearly in order, so insertion is quickest
  // for a short one; a longer one is sorted.
  static constexpr int insertedmost = 64;

  void order(int count) {
    if (count > insertedmost) {
      std::sort(gathered.begin(), gathered.begin() + count);
      return;
    }
    for (int i = 1; i < count; ++i) {
      const int slot = gathered[i];
      int k = i;
      for (; k > 0 && gathered[k - 1] > slot; --k) gathered[k] = gathered[k - 1];
      gathered[k] = slot;
    }
  }

  // Whether the bucket runs of two rows of a neighbourhood, three buckets each, overlap.
  bool overlap(int a, int b) {
    const int d = (a - b) & (grid.buckets - 1);
    return d <= 2 || d >= grid.buckets - 2;
  }

  // Gathers every candidate slot above `after` in the 3 x 3 cells around g that lies within the
  // window there, ascending, and returns how many.
  int gather(Position g, int after, int group, float F, Window& w) {
    ++adaptive.gathers;
    adaptive.regathers += after != none;
    const Cell centre = cellat(g);
    w = windowat(g, centre, F);
    std::array<int, 3> rowbucket;  // the bucket of each row's leftmost cell
    for (int dy = -1; dy <= 1; ++dy) rowbucket[dy + 1] = bucketfor({centre.x - 1, centre.y + dy});
    const bool shared = overlap(rowbucket[0], rowbucket[1]) || overlap(rowbucket[0], rowbucket[2]) ||
                        overlap(rowbucket[1], rowbucket[2]);
    const int last = grid.buckets - 1;
    int count = 0;
    // The lower row first: worlds are mostly built from the floor up, row by row, so the slots
    // come nearly in order, which the insertion sort finishes quickly.
    EntryRuns runs;
    for (int dy = 1; dy >= -1; --dy) {
      const int b = rowbucket[dy + 1];
      if (shared) {
        for (int dx = -1; dx <= 1; ++dx) {
          count = scancell((b + dx + 1) & last, {centre.x + dx, centre.y + dy}, w, after, count);
        }
      } else if (b + 2 <= last) {
        runs.add(entries.runs[b].first, entries.runs[b + 2].end);
      } else {  // the row wraps past the last bucket
        runs.add(entries.runs[b].first, entries.runs[last].end);
        runs.add(entries.runs[0].first, entries.runs[b + 2 - grid.buckets].end);
      }
    }
    if (!shared) count = scanrows(runs, w, after, group, count);
    if (entries.overflowcount > 0) count = scanoverflow(rowbucket, centre, w, after, count);
    order(count);
    return count;
  }

  // ---- The search ----

  // The contacts of the just-integrated point v, in ascending slot order as the reference makes
  // them, each against v's position as the earlier ones left it.
  void search(const World& world, Verlet& v, int i, float reach) {
    if (!std::isfinite(v.X) || !std::isfinite(v.Y)) return;
    Window w;
    int count = gather({v.X, v.Y}, none, v.ID, reach, w);
    for (int at = 0; at < count; ++at) {
      const int j = gathered[at];
      Offset o;
      Overlap lap;
      if (!withinreach(v, points.position[j], reach, o) ||
          !overlapping(v, o, points.traits[j].id, points.traits[j].siz, lap)) {
        continue;
      }
      const Traits& t = points.traits[j];
      Other other{points.position[j].x, points.position[j].y, points.fricap[j], t.friccr, t.mass,
                  t.active};
      pushapart(world, v, other, lap);
      if (j < i && !points.passedpushed[j]) {
        points.passedpushed[j] = true;
        points.passedlist[points.passedcount++] = j;
      }
      refile(j);
      if (!std::isfinite(v.X) || !std::isfinite(v.Y)) return;
      if (stillin(w, v)) continue;
      // The slots up to j are done: gather the rest around v's new position.
      count = gather({v.X, v.Y}, j, v.ID, reach, w);
      at = -1;
    }
  }

  // What contacts have done to the point in the slot since the phase began.
  void takeback(Verlet& p, int slot) {
    p.X = points.position[slot].x;
    p.Y = points.position[slot].y;
    p.fricap = points.fricap[slot];
  }

  // ---- The state ----

  Grid grid;
  Points points;
  Entries entries;
  bool groupfilter = false;  // entries carry their group, and gathers leave v's group out
  Filing filing;
  AdaptiveReach adaptive;
  // The slots of one gather. A gather never holds a slot twice (each slot is filed once, and
  // each bucket is read once or told apart by cell) nor v's own, so it holds fewer than the
  // points; a scan may write a few places past the last it keeps.
  std::vector<int> gathered;
  VectorPath path = VectorPath::scalar;  // the world's, for this phase
  int room = 0;  // the points the vectors have room for

  int run(World& world);
  void fit(int n);
};

int ContactGrid::run(World& world) {
  const int n = world.verlets.count();
  const float reach = static_cast<float>(world.maxdiameter);
  const bool contacts = reach > 0.0f;  // a reach of 0 or less lets no pair touch
  path = usablevectorpath(world.vectorpath);
  int grouped = 0;  // slots in the group of the slot before
  for (int i = 0; i < n; ++i) {
    const Verlet& p = *world.verlets[i];
    points.position[i] = {p.X, p.Y};
    points.traits[i] = {p.ID, p.Siz, p.friccr, p.mass, p.active};
    points.fricap[i] = p.fricap;
    points.searchable[i] = p.ghost == 0;
    grouped += i > 0 && p.ID == points.traits[i - 1].id;
  }
  if (contacts) {
    // A body's points share a group and are made together, so neighbouring slots tell whether
    // the group filter is worth it: loose points, each its own group, would only pay for it.
    groupfilter = grouped * 4 >= n;
    grid = gridfor(world, reach, n);
    adjustreach();
    fileall(n);
  }
  for (int i = 0; i < n; ++i) {
    Verlet& v = *world.verlets[i];
    takeback(v, i);
    // The search keeps its own marks, so the point's is only left as the phase leaves it.
    v.done = 0;
    if (v.active == 1) {
      clampinbox(world, v);
      const Position was = points.position[i];
      points.position[i] = {v.X, v.Y};
      const bool moved = !(was.x == v.X && was.y == v.Y);  // the clamp seldom moves a point
      if (contacts && moved) refile(i);
    }
    if (v.active != 1 || !inregion(world, v)) continue;
    integrate(world, v);
    points.searchable[i] = false;
    if (!contacts) continue;
    if (filing.entry[i] != none) takeout(i);
    if (v.ghost == 0) search(world, v, i, reach);
  }
  for (int k = 0; k < points.passedcount; ++k) {
    const int j = points.passedlist[k];
    takeback(*world.verlets[j], j);
    points.passedpushed[j] = false;
  }
  points.passedcount = 0;
  return 0;
}

// The most buckets a grid for n points can take: rows hashed, about a bucket for two points;
// rows laid out, up to four times as many, never past mostbuckets.
static int mostbucketsfor(int n) {
  const int hashed = std::clamp(static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(n, 1)))) / 2,
                                16, mostbuckets);
  return std::min(mostbuckets, 4 * hashed);
}

void ContactGrid::fit(int n) {
  if (n <= room) return;
  const auto points_ = static_cast<std::size_t>(n);
  const auto buckets = static_cast<std::size_t>(mostbucketsfor(n)) + 1;
  // Each bucket's run and its spare room, and the places a scan reads past the last.
  const std::size_t places = points_ + points_ / sparepart + spareeach * buckets + scanspill;
  points.position.resize(points_);
  points.traits.resize(points_);
  points.fricap.resize(points_);
  points.searchable.resize(points_);
  points.passedpushed.resize(points_, false);
  points.passedlist.resize(points_);
  entries.x.resize(places);
  entries.y.resize(places);
  entries.slot.resize(places);
  entries.group.resize(places);
  entries.runs.resize(buckets);
  entries.firstoverflow.resize(buckets);
  filing.cell.resize(points_);
  filing.bucket.resize(points_);
  filing.entry.resize(points_);
  filing.nextoverflow.resize(points_);
  filing.previousoverflow.resize(points_);
  gathered.resize(points_ + scanspill);
  room = n;
}

void ContactGridDelete::operator()(ContactGrid* g) const { delete g; }
ContactGridRoom makecontactgrid() { return ContactGridRoom(new ContactGrid); }
void fitcontactgrid(ContactGrid& g, int points) { g.fit(points); }
int movepointsgrid(World& world, ContactGrid& g) { return g.run(world); }

}  // namespace pondfall
