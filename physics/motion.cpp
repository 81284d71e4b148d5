#include "physics/motion.h"

#include <unordered_set>

#include "physics/bitcopy.h"
#include "physics/constraint.h"

namespace pondfall {

namespace {

// The bits of a record's fields of one kind, in the order of its list.
template <bool Motion, class Record, class Fields, class Words>
void readwords(const Record& r, Fields fields, Words& words) {
  std::size_t k = 0;
  fields(r, [&](const char*, const auto& v, FieldRole role) {
    if ((role == FieldRole::motion) == Motion) words[k++] = bitcopy<std::uint32_t>(v);
  });
}

template <class Record, class Fields, class Words>
void writemotion(Record& r, Fields fields, const Words& words) {
  std::size_t k = 0;
  fields(r, [&](const char*, auto& v, FieldRole role) {
    if (role == FieldRole::motion) v = bitcopy<std::remove_reference_t<decltype(v)>>(words[k++]);
  });
}

constexpr auto ofpoint = [](auto& p, auto visit) { pointfields(p, visit); };
constexpr auto ofworld = [](auto& w, auto visit) { parameterfields(w, visit); };

}  // namespace

PointMotion motionof(const Verlet& p) {
  PointMotion m;
  readwords<true>(p, ofpoint, m);
  return m;
}

void setmotion(Verlet& p, const PointMotion& m) { writemotion(p, ofpoint, m); }

PointBody bodyof(const Verlet& p) {
  PointBody b;
  readwords<false>(p, ofpoint, b);
  return b;
}

void savemotion(const World& world, WorldMotion& into) {
  const int n = world.verlets.count();
  into.loose.clear();
  std::unordered_set<const Verlet*> found;
  for (int j = 0; j < world.constraints.count(); ++j) {
    for (const std::shared_ptr<Verlet>& p : {world.constraints[j]->v1, world.constraints[j]->v2}) {
      if (!world.verlets.holds(*p) && found.insert(p.get()).second) into.loose.push_back(p);
    }
  }
  into.points.resize(static_cast<std::size_t>(n) + into.loose.size());
  for (int i = 0; i < n; ++i) into.points[static_cast<std::size_t>(i)] = motionof(*world.verlets[i]);
  for (std::size_t k = 0; k < into.loose.size(); ++k) {
    into.points[static_cast<std::size_t>(n) + k] = motionof(*into.loose[k]);
  }
  readwords<true>(static_cast<const WorldParameters&>(world), ofworld, into.world);
}

void restoremotion(World& world, const WorldMotion& from) {
  const std::size_t live = from.points.size() - from.loose.size();
  const std::size_t n = std::min(live, static_cast<std::size_t>(world.verlets.count()));
  for (std::size_t i = 0; i < n; ++i) setmotion(*world.verlets[static_cast<int>(i)], from.points[i]);
  for (std::size_t k = 0; k < from.loose.size(); ++k) setmotion(*from.loose[k], from.points[live + k]);
  writemotion(static_cast<WorldParameters&>(world), ofworld, from.world);
}

}  // namespace pondfall
