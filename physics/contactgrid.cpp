// The fast contact search. Every searchable point (not integrated yet in this phase, not a
// ghost, with finite coordinates) sits in a grid cell; the cells are hashed into buckets of a
// fixed table, each a doubly linked list of slots, so the grid needs no bounds and its memory is
// taken once, like the tables'.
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
// - Points with a NaN or infinite coordinate fail every reach test, as v or as candidate, so
//   they are left out of the grid; a point's coordinates are rechecked at every write.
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
constexpr int bucketcount = 1 << 16;
// Cell indices are held within this; points farther out share the outermost cells, which costs
// time, never a contact.
constexpr double cellbound = 1 << 29;

struct Cells {
  double side = 1.0;   // a power of two, at least the reach
  float sidef = 1.0f;
  double slack = 0.0;  // side - reach
};
Cells cells;

std::array<Position, verletcapacity> positions;
std::array<bool, verletcapacity> searchable;
struct Cell {
  int x, y;
  bool operator==(const Cell&) const = default;
};
std::array<Cell, verletcapacity> cellofslot;
std::array<int, verletcapacity> bucketof;
std::array<int, verletcapacity> nextin;
std::array<int, verletcapacity> previn;
std::array<int, bucketcount> heads = [] {
  std::array<int, bucketcount> h;
  h.fill(none);
  return h;
}();

// The candidates of one gather, and a bitmap that orders a large gather in linear time.
std::array<int, verletcapacity> gathered;
std::array<std::uint64_t, verletcapacity / 64 + 1> marks;

// A side of at least 9/8 of the reach leaves some slack, so small pushes need no new gather.
Cells cellsfor(float reach) {
  Cells c;
  const double want = static_cast<double>(reach) * 1.125;
  while (c.side < want) c.side *= 2.0;
  c.sidef = static_cast<float>(c.side);
  c.slack = c.side - static_cast<double>(reach);
  return c;
}

int cellof(float v) {
  const double q = std::floor(static_cast<double>(v) / cells.side);  // exact: side is 2^k
  return static_cast<int>(std::clamp(q, -cellbound, cellbound));
}

Cell cellat(Position p) { return {cellof(p.x), cellof(p.y)}; }

// Several cells may share a bucket; a bucket's points are told apart by their own cell.
int bucketfor(Cell c) {
  std::uint32_t h = static_cast<std::uint32_t>(c.x) * 0x9E3779B1u;
  h ^= static_cast<std::uint32_t>(c.y) * 0x85EBCA77u;
  h ^= h >> 15;
  return static_cast<int>(h & (bucketcount - 1));
}

bool finite(Position p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void unlink(int slot) {
  const int b = bucketof[slot];
  if (b == none) return;
  if (previn[slot] != none) nextin[previn[slot]] = nextin[slot];
  else heads[b] = nextin[slot];
  if (nextin[slot] != none) previn[nextin[slot]] = previn[slot];
  bucketof[slot] = none;
}

void link(int slot, int b) {
  previn[slot] = none;
  nextin[slot] = heads[b];
  if (heads[b] != none) previn[heads[b]] = slot;
  heads[b] = slot;
  bucketof[slot] = b;
}

// Puts the slot where its current position belongs, or out of the grid when it can no longer
// touch anything.
void place(int slot) {
  const Position p = positions[slot];
  if (!searchable[slot] || !finite(p)) {
    unlink(slot);
    return;
  }
  const Cell c = cellat(p);
  if (bucketof[slot] != none && c == cellofslot[slot]) return;
  unlink(slot);
  cellofslot[slot] = c;
  link(slot, bucketfor(c));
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

// Every searchable slot above `after` in the 3 x 3 cells around (x, y) that lies within a side
// of it on both axes, ascending. Each point has one cell, so none is gathered twice.
int gather(float x, float y, int after) {
  const Cell centre = cellat({x, y});
  int count = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const Cell c{centre.x + dx, centre.y + dy};
      for (int k = heads[bucketfor(c)]; k != none; k = nextin[k]) {
        if (k > after && cellofslot[k] == c && std::fabs(x - positions[k].x) <= cells.sidef &&
            std::fabs(y - positions[k].y) <= cells.sidef) {
          gathered[count++] = k;
        }
      }
    }
  }
  order(count);
  return count;
}

// The contacts of the just-integrated point v, in ascending slot order as the reference makes
// them, each against v's position as the earlier ones left it.
void search(Verlet& v, float reach) {
  if (!std::isfinite(v.X) || !std::isfinite(v.Y)) return;
  float gx = v.X, gy = v.Y;
  int count = gather(gx, gy, none);
  for (int at = 0; at < count; ++at) {
    const int j = gathered[at];
    if (!touch(v, j, positions[j], reach)) continue;
    place(j);
    if (!std::isfinite(v.X) || !std::isfinite(v.Y)) return;
    const bool near = std::fabs(static_cast<double>(v.X) - gx) < cells.slack &&
                      std::fabs(static_cast<double>(v.Y) - gy) < cells.slack;
    if (near) continue;
    gx = v.X;
    gy = v.Y;
    count = gather(gx, gy, j);
    at = -1;
  }
}

void emptygrid(int n) {
  for (int i = 0; i < n; ++i) {
    if (bucketof[i] != none) heads[bucketof[i]] = none;
    bucketof[i] = none;
  }
}

}  // namespace

int movepointsgrid() {
  const int n = verletcount;
  const float reach = static_cast<float>(maxdiameter);
  const bool contacts = reach > 0.0f;  // a reach of 0 or less lets no pair touch
  if (contacts) cells = cellsfor(reach);
  for (int i = 0; i < n; ++i) {
    const Verlet& p = *verlets[i];
    positions[i] = {p.X, p.Y};
    searchable[i] = p.ghost == 0;
    bucketof[i] = none;
    if (contacts) place(i);
  }
  for (int i = 0; i < n; ++i) {
    Verlet& v = *verlets[i];
    if (v.active == 1) {
      clamptoworld(v);
      positions[i] = {v.X, v.Y};
      if (contacts) place(i);
    }
    if (v.active != 1 || !inactiveregion(v)) continue;
    integrate(v);
    searchable[i] = false;
    unlink(i);
    if (v.ghost == 0 && contacts) search(v, reach);
  }
  emptygrid(n);
  for (int i = 0; i < n; ++i) verlets[i]->done = 0;
  return 0;
}

}  // namespace pondfall
