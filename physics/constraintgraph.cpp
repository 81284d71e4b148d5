#include "physics/constraintgraph.h"

#include <algorithm>

#include "physics/constraint.h"
#include "physics/roomfor.h"
#include "physics/verlet.h"
#include "physics/world.h"

namespace pondfall {

void ConstraintGraph::fit(int points, int constraints) {
  roomfor(nodes, static_cast<std::size_t>(points));
  roomfor(links, static_cast<std::size_t>(constraints));
}

int ConstraintGraph::root(int slot) const {
  while (nodes[slot].parent != slot) slot = nodes[slot].parent;
  return slot;
}

ConstraintGraph::Kind ConstraintGraph::kindof(const Constraint& c) {
  return kindof(c.v1 == c.v2, c.Elasticity, c.v1->active, c.v2->active);
}

// Hangs the smaller of the two ends' trees under the larger.
void ConstraintGraph::join(Link& link) {
  int a = root(link.aslot), b = root(link.bslot);
  link.joined = none;
  if (a == b) return;
  if (nodes[a].size < nodes[b].size) std::swap(a, b);
  nodes[b].parent = a;
  nodes[a].size += nodes[b].size;
  link.joined = b;
}

void ConstraintGraph::add(const World& world, int slot) {
  const Constraint& c = *world.constraints[slot];
  Link& link = links[slot];
  link.a = c.v1.get();
  link.b = c.v2.get();
  link.kind = kindof(c);
  const bool live = world.verlets.holds(*c.v1) && world.verlets.holds(*c.v2);
  link.aslot = live ? c.v1->index : none;
  link.bslot = live ? c.v2->index : none;
  if (!live) {
    ++looseends;
    return;
  }
  Node& a = nodes[link.aslot];
  Node& b = nodes[link.bslot];
  link.alevel = a.nextlevel;
  link.blevel = b.nextlevel;
  link.level = std::max(a.nextlevel, b.nextlevel);
  a.nextlevel = b.nextlevel = link.level + 1;
  ++a.ends;
  ++b.ends;
  join(link);
}

void ConstraintGraph::rebuild(const World& world) {
  const int n = world.verlets.count();
  for (int i = 0; i < n; ++i) nodes[i] = Node{i, 1, 0, 0};
  looseends = 0;
  for (int j = 0; j < world.constraints.count(); ++j) add(world, j);
  ++version;
}

void ConstraintGraph::pointentered(const World& world) {
  const int slot = world.verlets.count() - 1;
  nodes[slot] = Node{slot, 1, 0, 0};
  ++version;
  // A point coming back may be one that loose constraint ends still hold.
  if (looseends > 0) rebuild(world);
}

void ConstraintGraph::pointleft(const World& world, int slot, bool waslast) {
  // The last point, held by no constraint, leaves nothing behind; any other moves a point's slot
  // or leaves constraint ends loose.
  if (waslast && nodes[slot].ends == 0) {
    ++version;
    return;
  }
  rebuild(world);
}

void ConstraintGraph::constraintentered(const World& world) {
  add(world, world.constraints.count() - 1);
  ++version;
}

void ConstraintGraph::constraintleft(const World& world, bool waslast) {
  if (!waslast) {
    rebuild(world);
    return;
  }
  const Link& link = links[world.constraints.count()];
  ++version;
  if (link.aslot == none) {
    --looseends;
    return;
  }
  if (link.joined != none) {
    const int b = link.joined, a = nodes[b].parent;
    nodes[a].size -= nodes[b].size;
    nodes[b].parent = b;
  }
  Node& a = nodes[link.aslot];
  Node& b = nodes[link.bslot];
  --a.ends;
  --b.ends;
  // In the reverse of their order at entry: for a constraint on one point, a's is the older.
  b.nextlevel = link.blevel;
  a.nextlevel = link.alevel;
}

}  // namespace pondfall
