// A world's motion: the fields a step writes (those of role motion in physics/snapshotfields.h),
// of every point a step can move and of the world itself (its latest crossing). Kept and put
// back far more cheaply than a whole snapshot, for a program that runs the same steps again
// from the same moment: a benchmark repeating one step, a rewind going back a frame. Put back
// into the world it was kept from, while its tables hold the same objects, it makes the steps
// that follow the very ones that followed the save.
//
//   WorldMotion before;
//   savemotion(world, before);
//   stepworld(world, 1);
//   restoremotion(world, before);  // as before the step, to the bit
// Reference: docs/physics.md.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "physics/bitcopy.h"
#include "physics/snapshotfields.h"
#include "physics/verlet.h"
#include "physics/world.h"

namespace pondfall {

// How many fields of a record have a role, counted from its list.
template <class Record, class Fields>
constexpr int countfields(Fields fields, bool motion) {
  Record r{};
  int n = 0;
  fields(r, [&n, motion](const char*, auto&, FieldRole role) { n += (role == FieldRole::motion) == motion; });
  return n;
}
inline constexpr int pointmotionfields =
    countfields<PointValues>([](auto& p, auto visit) { pointfields(p, visit); }, true);
inline constexpr int pointbodyfields =
    countfields<PointValues>([](auto& p, auto visit) { pointfields(p, visit); }, false);
inline constexpr int worldmotionfields =
    countfields<WorldParameters>([](auto& w, auto visit) { parameterfields(w, visit); }, true);

namespace fieldwords {

// The bits of a record's fields of one kind, in the order of its list.
template <bool Motion, class Record, class Fields, class Words>
constexpr void read(const Record& r, Fields fields, Words& words) {
  std::size_t k = 0;
  fields(r, [&](const char*, const auto& v, FieldRole role) {
    if ((role == FieldRole::motion) == Motion) words[k++] = bitcopy<std::uint32_t>(v);
  });
}

template <class Record, class Fields, class Words>
constexpr void writemotion(Record& r, Fields fields, const Words& words) {
  std::size_t k = 0;
  fields(r, [&](const char*, auto& v, FieldRole role) {
    if (role == FieldRole::motion) v = bitcopy<std::remove_reference_t<decltype(v)>>(words[k++]);
  });
}

inline constexpr auto ofpoint = [](auto& p, auto visit) { pointfields(p, visit); };
inline constexpr auto ofworld = [](auto& w, auto visit) { parameterfields(w, visit); };

}  // namespace fieldwords

// A point's fields of one kind, as their bits: those a step writes, and the rest (those only a
// program changes, between steps, if ever). Of a Verlet or of its values alike.
using PointMotion = std::array<std::uint32_t, pointmotionfields>;
using PointBody = std::array<std::uint32_t, pointbodyfields>;

inline PointMotion motionof(const PointValues& p) {
  PointMotion m{};
  fieldwords::read<true>(p, fieldwords::ofpoint, m);
  return m;
}
inline void setmotion(PointValues& p, const PointMotion& m) { fieldwords::writemotion(p, fieldwords::ofpoint, m); }
inline PointBody bodyof(const PointValues& p) {
  PointBody b{};
  fieldwords::read<false>(p, fieldwords::ofpoint, b);
  return b;
}

// The world's own fields of the same two kinds: its latest crossing, which a step writes, and
// its parameters, which only a program sets.
inline constexpr int worldbodyfields =
    countfields<WorldParameters>([](auto& w, auto visit) { parameterfields(w, visit); }, false);
using WorldMotionWords = std::array<std::uint32_t, worldmotionfields>;
using WorldBodyWords = std::array<std::uint32_t, worldbodyfields>;

inline WorldMotionWords worldmotionof(const WorldParameters& w) {
  WorldMotionWords m{};
  fieldwords::read<true>(w, fieldwords::ofworld, m);
  return m;
}
inline void setworldmotion(WorldParameters& w, const WorldMotionWords& m) {
  fieldwords::writemotion(w, fieldwords::ofworld, m);
}
inline WorldBodyWords worldbodyof(const WorldParameters& w) {
  WorldBodyWords b{};
  fieldwords::read<false>(w, fieldwords::ofworld, b);
  return b;
}

struct WorldMotion {
  std::vector<PointMotion> points;  // the live points in slot order, then the loose ones
  std::vector<std::shared_ptr<Verlet>> loose;  // points constraints hold outside verlets
  WorldMotionWords world{};
};

// The world's motion now. Reuses the room `into` has: saving again allocates nothing while the
// world has not grown and has no loose points.
void savemotion(const World& world, WorldMotion& into);
// Puts the motion back: the first points of the live slots (as many as were saved, or as there
// are), the loose points saved and the world's own.
void restoremotion(World& world, const WorldMotion& from);

}  // namespace pondfall
