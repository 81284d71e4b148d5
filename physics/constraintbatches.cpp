// The fast relaxation. What a pass does to one point is the sequence of corrections of the
// constraints that hold it, in table order; constraints that share no point can run in any
// order, side by side, or on other threads, without changing a bit. So:
// - the constraint graph (constraintgraph.h), kept as the tables change, gives every constraint
//   its level (constraints of one level share no point) and its group (groups share no point);
// - the groups are dealt out into parts, one for each step thread, and each part's links are laid
//   out densely, a column a value, level by level; this layout is made again by the first step
//   after the tables or the thread count change, and kept while they do not;
// - every step reads into the layout what a program may have changed between steps (rest
//   lengths, masses, elasticities, which ends move) and checks that every constraint still holds
//   the points and has the kind the graph has; a constraint changed by hand makes the step work
//   the graph out afresh first;
// - each part then runs all its passes on its own, on the world's vector path (relaxpasses.h), on
//   the points' positions copied into a dense array, and writes them back at the end.
#include "physics/constraintbatches.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "physics/constraint.h"
#include "physics/constraintgraph.h"
#include "physics/constraintreference.h"
#include "physics/relaxpasses.h"
#include "physics/roomfor.h"
#include "physics/stepcrew.h"
#include "physics/stepscratch.h"
#include "physics/verlet.h"
#include "physics/world.h"

namespace pondfall {

// The relaxation's scratch, its layout and its passes: one of these for each world, sized by its
// points and constraints.
struct ConstraintBatches {
  using Graph = ConstraintGraph;
  static constexpr int allones = -1;
  static constexpr int kinds = Graph::kinds;

  struct Columns {
    std::vector<int> a, b, soft, amoves, bmoves;
    std::vector<float> length, sharea, shareb, divisor;

    LinkColumns view() const {
      return {a.data(), b.data(), length.data(), sharea.data(), shareb.data(), divisor.data(),
              soft.data(), amoves.data(), bmoves.data()};
    }
  };

  // One thread's share of the constraints: whole groups.
  struct Part {
    int firstslot = 0, endslot = 0;    // its constraints' slots, in `slots`
    int firstpoint = 0, endpoint = 0;  // its points' slots, in `pointsof`
    int start = 0;                     // its levels' runs, in `start`
    int levels = 0;
  };

  // ---- Laying the links out ----

  // Groups numbered in the order of their first constraints, so that each part takes
  // constraints that lie near one another in the table, and the parts' sizes as even as whole
  // groups allow.
  int dealgroups(const Graph& g, int m, int n, int threads) {
    std::fill_n(groupofroot.begin(), n, Graph::none);
    int groups = 0;
    for (int j = 0; j < m; ++j) {
      const int r = g.root(g.links[j].aslot);
      if (groupofroot[r] == Graph::none) {
        groupofroot[r] = groups;
        grouppart[groups++] = 0;
      }
      partof[j] = groupofroot[r];
      ++grouppart[partof[j]];  // the group's size, until its part is known
    }
    const int count = std::min(threads, groups);
    std::int64_t before = 0;
    for (int k = 0; k < groups; ++k) {
      const int size = grouppart[k];
      grouppart[k] = static_cast<int>(before * count / m);
      before += size;
    }
    for (int j = 0; j < m; ++j) partof[j] = grouppart[partof[j]];
    return count;
  }

  int runof(const Graph::Link& l, int part) const {
    return parts[part].start + l.level * kinds + l.kind;
  }

  // Each part's runs, level by level and kind by kind, one after another.
  void placeruns(const Graph& g, int m) {
    for (int k = 0; k < partcount; ++k) parts[k].levels = 0;
    for (int j = 0; j < m; ++j) {
      Part& part = parts[partof[j]];
      part.levels = std::max(part.levels, g.links[j].level + 1);
    }
    int runs = 0;
    for (int k = 0; k < partcount; ++k) {
      parts[k].start = runs;
      runs += parts[k].levels * kinds + 1;
    }
    std::fill_n(start.begin(), runs, 0);
    for (int j = 0; j < m; ++j) ++start[runof(g.links[j], partof[j])];
    int at = 0;
    for (int k = 0; k < partcount; ++k) {
      const int first = parts[k].start, end = first + parts[k].levels * kinds;
      for (int r = first; r < end; ++r) {
        const int count = start[r];
        start[r] = at;
        at += count;
      }
      start[end] = at;
    }
    // Placed by moving each run's start past its links; then each start is the one before it.
    for (int j = 0; j < m; ++j) {
      const Graph::Link& l = g.links[j];
      const int i = start[runof(l, partof[j])]++;
      where[j] = i;
      links.a[i] = l.aslot;
      links.b[i] = l.bslot;
    }
    for (int k = partcount - 1; k >= 0; --k) {
      const int first = parts[k].start, end = first + parts[k].levels * kinds;
      for (int r = end - 1; r > first; --r) start[r] = start[r - 1];
      start[first] = k > 0 ? start[parts[k - 1].start + parts[k - 1].levels * kinds] : 0;
    }
  }

  // Each part's constraints in slot order, and its points.
  void listparts(const Graph& g, int m, int n) {
    for (int k = 0; k < partcount; ++k) parts[k].firstslot = 0;
    for (int j = 0; j < m; ++j) ++parts[partof[j]].firstslot;
    int at = 0;
    for (int k = 0; k < partcount; ++k) {
      const int count = parts[k].firstslot;
      parts[k].firstslot = parts[k].endslot = at;
      at += count;
    }
    for (int j = 0; j < m; ++j) slots[parts[partof[j]].endslot++] = j;
    std::fill_n(listed.begin(), n, false);
    int points = 0;
    for (int k = 0; k < partcount; ++k) {
      Part& part = parts[k];
      part.firstpoint = points;
      for (int s = part.firstslot; s < part.endslot; ++s) {
        const Graph::Link& l = g.links[slots[s]];
        for (int p : {l.aslot, l.bslot}) {
          if (!listed[p]) pointsof[points++] = p;
          listed[p] = true;
        }
      }
      part.endpoint = points;
    }
  }

  void layout(const World& world, const Graph& g, int threads) {
    const int m = world.constraints.count(), n = world.verlets.count();
    partcount = dealgroups(g, m, n, threads);
    placeruns(g, m);
    listparts(g, m, n);
    laidversion = g.version;
    laidthreads = threads;
    laidout = true;
  }

  bool laidoutfor(const Graph& g, int threads) const {
    return laidout && laidversion == g.version && laidthreads == threads;
  }

  // ---- A step's values ----

  // What a program may change between steps, read into the link's place: the ends' masses go
  // where their shares will be, worked out afterwards a vector at a time. The plain links' passes
  // read their strength and their moving ends from their kind.
  void putlink(int i, const Constraint& c, const Verlet& a, const Verlet& b, Graph::Kind kind) {
    links.length[i] = c.Length;
    links.sharea[i] = a.mass;
    links.shareb[i] = b.mass;
    if (kind == Graph::plain) return;
    const bool elastic = c.Elasticity == 1.0f;
    links.divisor[i] = elastic ? 20.0f : c.Elasticity;
    links.soft[i] = elastic ? 0 : allones;
    links.amoves[i] = a.active == 1 ? allones : 0;
    links.bmoves[i] = b.active == 1 ? allones : 0;
  }

  // Reads the part's links and points; false, with nothing read, when a constraint no longer
  // holds the points the graph has, or has changed its kind.
  bool refresh(const World& world, const Graph& g, const Part& part, VectorPath path) {
    for (int s = part.firstslot; s < part.endslot; ++s) {
      const int j = slots[s];
      const Constraint& c = *world.constraints[j];
      const Graph::Link& l = g.links[j];
      const Verlet* a = c.v1.get();
      const Verlet* b = c.v2.get();
      if (a != l.a || b != l.b || Graph::kindof(a == b, c.Elasticity, a->active, b->active) != l.kind) {
        return false;
      }
      putlink(where[j], c, *a, *b, l.kind);
    }
    const int first = start[part.start], end = start[part.start + part.levels * kinds];
    sharesofmasses(links.sharea.data(), links.shareb.data(), first, end, path);
    for (int s = part.firstpoint; s < part.endpoint; ++s) {
      const Verlet& p = *world.verlets[pointsof[s]];
      points[pointsof[s]] = {p.X, p.Y};
    }
    return true;
  }

  // Every pass of the part, then its points back, each of them held by a constraint.
  void relax(World& world, const Part& part, int passes, VectorPath path) {
    const PartPasses run{links.view(), points.data(), &start[part.start], part.levels, passes};
    relaxpasses(run, path);
    for (int s = part.firstpoint; s < part.endpoint; ++s) {
      Verlet& p = *world.verlets[pointsof[s]];
      p.X = points[pointsof[s]].x;
      p.Y = points[pointsof[s]].y;
      p.Collided = 0;
    }
  }

  // ---- The parts on the world's threads ----

  // One step's relaxation shared out in two phases: every part reads its links, then, once all
  // have read theirs and found them as the graph has them, each is relaxed. A part that found a
  // constraint changed by hand leaves the whole relaxation to the caller, before any point moves.
  struct Round {
    ConstraintBatches* batches;
    World* world;
    int passes;
    VectorPath path;
    std::atomic<bool> stale{false};
  };
  enum Phase { reading, relaxing, phases };

  static void steppart(void* context, int phase, int k) {
    Round& r = *static_cast<Round*>(context);
    ConstraintBatches& b = *r.batches;
    if (phase == reading) {
      if (!b.refresh(*r.world, r.world->scratch->graph, b.parts[k], r.path)) {
        r.stale.store(true, std::memory_order_relaxed);
      }
    } else if (!r.stale.load(std::memory_order_relaxed)) {
      b.relax(*r.world, b.parts[k], r.passes, r.path);
    }
  }

  // The parts one after another on the caller's thread; false, with nothing moved, when a
  // constraint was changed by hand.
  bool stepalone(World& world, const Round& r) {
    for (int k = 0; k < partcount; ++k) {
      if (!refresh(world, world.scratch->graph, parts[k], r.path)) return false;
    }
    for (int k = 0; k < partcount; ++k) relax(world, parts[k], r.passes, r.path);
    return true;
  }

  bool stepparts(World& world, Round& r) {
    StepCrew* crew = world.stepthreads.crew();
    if (partcount < 2 || !crew) return stepalone(world, r);
    crew->run(steppart, &r, partcount, phases);
    return !r.stale.load(std::memory_order_relaxed);
  }

  // ---- The state ----

  Columns links;
  std::vector<int> where;     // each constraint's place among the links, by slot
  std::vector<int> slots;     // the constraints' slots, part by part
  std::vector<int> pointsof;  // the slots of the points the constraints hold, part by part
  // The links of part p's level l and kind k start at start[parts[p].start + l * kinds + k]; the
  // next entry is their end.
  std::vector<int> start;
  std::vector<Part> parts = std::vector<Part>(StepThreads::mostthreads);
  int partcount = 0;
  std::vector<RelaxPoint> points;  // by slot
  // What laying out works in.
  std::vector<int> groupofroot, grouppart, partof;
  std::vector<char> listed;
  bool laidout = false;
  std::uint64_t laidversion = 0;
  int laidthreads = 0;

  int run(World& world);
  void fit(int n, int m);
};

int ConstraintBatches::run(World& world) {
  const int passes = world.iterations;
  if (passes < 1 || world.constraints.count() == 0) return 0;
  Graph& g = world.scratch->graph;
  // The batched passes read points by their slots, so every constraint's points must be live.
  // A point removed from verlets is still moved by its constraints; such a world is left to the
  // reference.
  if (g.looseends > 0) return relaxconstraintsreference(world);
  const int threads = world.stepthreads;
  if (!laidoutfor(g, threads)) layout(world, g, threads);
  Round round{this, &world, passes, usablevectorpath(world.vectorpath)};
  if (!stepparts(world, round)) {
    // A constraint's points or kind were changed by hand since the tables last changed.
    g.rebuild(world);
    if (g.looseends > 0) return relaxconstraintsreference(world);
    layout(world, g, threads);
    stepalone(world, round);
  }
  return 0;
}

void ConstraintBatches::fit(int n, int m) {
  const auto links_ = static_cast<std::size_t>(m), points_ = static_cast<std::size_t>(n);
  for (std::vector<int>* v : {&links.a, &links.b, &links.soft, &links.amoves, &links.bmoves, &where,
                              &slots, &grouppart, &partof}) {
    roomfor(*v, links_);
  }
  for (std::vector<float>* v : {&links.length, &links.sharea, &links.shareb, &links.divisor}) {
    roomfor(*v, links_);
  }
  // A part's levels are no more than its constraints, so its runs no more than kinds times them,
  // and one end for each part.
  roomfor(start, links_ * kinds + StepThreads::mostthreads);
  for (std::vector<int>* v : {&pointsof, &groupofroot}) roomfor(*v, points_);
  roomfor(listed, points_);
  roomfor(points, points_);
}

void ConstraintBatchesDelete::operator()(ConstraintBatches* b) const { delete b; }
ConstraintBatchesRoom makeconstraintbatches() { return ConstraintBatchesRoom(new ConstraintBatches); }
void fitconstraintbatches(ConstraintBatches& b, int points, int links) { b.fit(points, links); }
int relaxconstraintsbatched(World& world, ConstraintBatches& b) { return b.run(world); }

}  // namespace pondfall
