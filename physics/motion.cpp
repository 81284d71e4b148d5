/*
 * Keeps motion in one array, live points by slot and then loose points, so saving and restoring
 * must agree on that layout. Live points are matched by slot number alone, loose ones through the
 * shared pointers kept beside them.
 */
#include "physics/motion.h"

#include <unordered_set>

#include "physics/constraint.h"

namespace pondfall {

void savemotion(const World& world, WorldMotion& into) {
  const int n = world.verlets.count();
  into.loose.clear();
  std::unordered_set<const Verlet*> found;
  for (int j = 0; j < world.constraints.count(); ++j) {
    for (const std::shared_ptr<Verlet>& p : {world.constraints[j]->v1, world.constraints[j]->v2}) {
      // A point held by several constraints is inserted once, so it gets one place in the array.
      if (!world.verlets.holds(*p) && found.insert(p.get()).second) into.loose.push_back(p);
    }
  }
  into.points.resize(static_cast<std::size_t>(n) + into.loose.size());
  for (int i = 0; i < n; ++i) into.points[static_cast<std::size_t>(i)] = motionof(*world.verlets[i]);
  for (std::size_t k = 0; k < into.loose.size(); ++k) {
    into.points[static_cast<std::size_t>(n) + k] = motionof(*into.loose[k]);
  }
  into.world = worldmotionof(world);
}

void restoremotion(World& world, const WorldMotion& from) {
  const std::size_t live = from.points.size() - from.loose.size();
  const std::size_t n = std::min(live, static_cast<std::size_t>(world.verlets.count()));
  for (std::size_t i = 0; i < n; ++i) setmotion(*world.verlets[static_cast<int>(i)], from.points[i]);
  // Indexed from the saved live count, not n: with 5 live points saved and 3 now, the loose words
  // still start at 5.
  for (std::size_t k = 0; k < from.loose.size(); ++k) setmotion(*from.loose[k], from.points[live + k]);
  setworldmotion(world, from.world);
}

}  // namespace pondfall
