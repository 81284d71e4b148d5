/*
 * Takes a snapshot of the default world and puts it back, either whole or as point fields alone.
 * Saving copies the tables and parameters, then gathers the points a step can move and copies
 * their fields into a parallel list. Restoring writes those fields into the same shared objects,
 * so pointers to them held elsewhere see the saved values.
 */
#include "physics/worldstate.h"

#include <unordered_set>

#include "physics/wallcontacts.h"

namespace pondfall {

namespace {

// The points a step can write to: every live one, and the points of live constraints whose
// points have left verlets, since relaxation still moves them.
std::vector<std::shared_ptr<Verlet>> movablepoints() {
  std::vector<std::shared_ptr<Verlet>> points;
  for (int i = 0; i < verletcount; ++i) points.push_back(verlets[i]);
  std::unordered_set<const Verlet*> outside;
  for (int i = 0; i < constraintcount; ++i) {
    for (const auto& p : {constraints[i]->v1, constraints[i]->v2}) {
      // A null end is skipped, and the set stops repeats: with constraints A-B and B-C and B
      // removed, B is listed once.
      if (p && !verlets.holds(*p) && outside.insert(p.get()).second) points.push_back(p);
    }
  }
  return points;
}

}  // namespace

WorldState saveworld() {
  WorldState s;
  s.verlets = verlets;
  s.constraints = constraints;
  s.polysegs = polysegs;
  s.gravx = gravx;
  s.gravy = gravy;
  s.damping = damping;
  s.contactpush = contactpush;
  s.iterations = iterations;
  s.maxdiameter = maxdiameter;
  s.worldleft = worldleft;
  s.worldright = worldright;
  s.worldtop = worldtop;
  s.worldbottom = worldbottom;
  s.activeleft = activeleft;
  s.activeright = activeright;
  s.activetop = activetop;
  s.activebottom = activebottom;
  s.crossx = crossx;
  s.crossy = crossy;
  s.crossu = crossu;
  s.crossv = crossv;
  s.points = movablepoints();
  s.values.reserve(s.points.size());
  // Keeps values[i] the copy of points[i]; restorepoints pairs them by index alone.
  for (const auto& p : s.points) s.values.push_back(*p);
  return s;
}

void restoreworld(const WorldState& s) {
  verlets = s.verlets;
  constraints = s.constraints;
  polysegs = s.polysegs;
  gravx = s.gravx;
  gravy = s.gravy;
  damping = s.damping;
  contactpush = s.contactpush;
  iterations = s.iterations;
  maxdiameter = s.maxdiameter;
  worldleft = s.worldleft;
  worldright = s.worldright;
  worldtop = s.worldtop;
  worldbottom = s.worldbottom;
  activeleft = s.activeleft;
  activeright = s.activeright;
  activetop = s.activetop;
  activebottom = s.activebottom;
  crossx = s.crossx;
  crossy = s.crossy;
  crossu = s.crossu;
  crossv = s.crossv;
  restorepoints(s);
}

// Points entered since the save are not listed and keep their fields; the state is only read, so
// it can be restored repeatedly.
void restorepoints(const WorldState& s) {
  for (std::size_t i = 0; i < s.points.size(); ++i) *s.points[i] = s.values[i];
}

}  // namespace pondfall
