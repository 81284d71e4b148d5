// Which constraints share points, kept up to date as the tables change, never in a step: each
// constraint's level and kind, and the connected groups of constraints and points. Internal to
// the library.
//
// - A constraint's level is one more than the highest level of the constraints before it in the
//   table that share one of its points. Constraints of one level share no point, so running the
//   levels in turn keeps every point's sequence of corrections, and a level's constraints can be
//   corrected side by side.
// - Two constraints that share a point are in one group; a point belongs to one group at most.
//   Groups share nothing, so they can be relaxed apart, each through all its passes, on threads
//   of their own.
// Entering a constraint or a point at the end of its table updates both at once; taking the last
// one out again undoes what its entry did, so a rewind that takes bodies off the end and puts
// them back costs no more. Any other change works the graph out afresh from the tables.
#pragma once

#include <cstdint>
#include <vector>

namespace pondfall {

struct World;
struct Verlet;
struct Constraint;

struct ConstraintGraph {
  // How a constraint's corrections are worked: plain ones (elasticity exactly 1, both ends
  // active) have the same strength in a pass; the others need a choice per constraint; those
  // whose two ends are one point are worked alone, since each end is read after the other moves.
  enum Kind : std::uint8_t { plain, general, oneend, kinds };

  static constexpr int none = -1;

  struct Link {
    const Verlet* a = nullptr;  // the ends as the graph took them, to tell when they change
    const Verlet* b = nullptr;
    int aslot = none;  // their slots; none for an end that is not a live point
    int bslot = none;
    int level = 0;
    Kind kind = plain;
    // What its entry changed, to undo when it leaves last: its ends' next levels before it, and
    // the root it hung under the other end's root (none when they were one group already).
    int alevel = 0;
    int blevel = 0;
    int joined = none;
  };

  // A point's place in the groups: a tree of points by parent, its root naming the group, trees
  // joined smaller under larger so that undoing a join is putting one parent back.
  struct Node {
    int parent = 0;
    int size = 1;
    int nextlevel = 0;  // one more than the highest level of a constraint on the point
    int ends = 0;       // the constraint ends on it
  };

  std::vector<Link> links;  // by constraint slot
  std::vector<Node> nodes;  // by point slot
  int looseends = 0;        // constraints with an end that is not a live point
  // Raised by every change, so that a step knows when to lay its constraints out again.
  std::uint64_t version = 0;

  void fit(int points, int constraints);
  int root(int slot) const;
  static Kind kindof(const Constraint& c);
  static Kind kindof(bool onepoint, float elasticity, int aactive, int bactive) {
    if (onepoint) return oneend;
    return elasticity == 1.0f && aactive == 1 && bactive == 1 ? plain : general;
  }

  // The changes of the tables, each called once the table has changed.
  void pointentered(const World& world);
  void constraintentered(const World& world);
  void pointleft(const World& world, int slot, bool waslast);
  void constraintleft(const World& world, bool waslast);
  // Works the graph out afresh from the tables.
  void rebuild(const World& world);

 private:
  void add(const World& world, int slot);
  void join(Link& link);
};

}  // namespace pondfall
