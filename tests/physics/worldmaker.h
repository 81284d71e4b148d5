// Worlds made from a stream of bytes: the random worlds of the comparison test (bytes from a
// seeded generator) and of the step fuzzer (the fuzzer's bytes) come from the same maker, so
// they reach the same corners: points piled up in contact, fixed and inactive ones, ghosts,
// shared groups, coincident points, points outside the active region and the world box, NaN,
// infinite and huge coordinates, constraints of every elasticity, segments, removals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "physics/physics.h"

namespace pondfall {

// Reads numbers from bytes. Past the end it goes on with a generator seeded by the bytes, so a
// short input still makes a rich world, and every input makes the same world every time.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {
    for (std::size_t i = 0; i < size; ++i) state_ = (state_ ^ data[i]) * 1099511628211ull;
  }
  std::uint8_t byte() {
    if (at_ < size_) return data_[at_++];
    state_ ^= state_ << 13;  // xorshift
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<std::uint8_t>(state_ >> 32);
  }
  int below(int n) { return n <= 1 ? 0 : static_cast<int>(word() % static_cast<unsigned>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  // A float in [low, high), in steps of 1/65536 of the span.
  float between(float low, float high) {
    return low + (high - low) * static_cast<float>(word() & 0xFFFF) / 65536.0f;
  }

 private:
  unsigned word() {
    unsigned w = 0;
    for (int i = 0; i < 4; ++i) w = w << 8 | byte();  // one byte at a time, in order
    return w;
  }
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  std::uint64_t state_ = 1469598103934665603ull;
};

// Occasionally a value no world should hold, else an ordinary one.
inline float oddly(Bytes& in, float ordinary) {
  if (!in.chance(3)) return ordinary;
  switch (in.below(6)) {
    case 0: return std::numeric_limits<float>::quiet_NaN();
    case 1: return std::numeric_limits<float>::infinity();
    case 2: return -std::numeric_limits<float>::infinity();
    case 3: return 1e30f;
    case 4: return -3e9f;
    default: return -0.0f;
  }
}

inline void makeworld(Bytes& in) {
  resetworld();
  const int width = 200 + in.below(1200), height = 200 + in.below(900);
  worldleft = -in.below(200);
  worldright = width + in.below(200) - (in.chance(5) ? width * 2 : 0);  // sometimes inverted
  worldtop = -in.below(200);
  worldbottom = height + in.below(200);
  activeleft = in.chance(70) ? worldleft : in.below(width);
  activeright = in.chance(70) ? worldright : in.below(width);
  activetop = in.chance(70) ? worldtop : in.below(height);
  activebottom = in.chance(70) ? worldbottom : in.below(height);
  gravx = in.chance(80) ? 0.0f : in.between(-0.2f, 0.2f);
  gravy = in.between(0.0f, 0.2f);
  damping = in.chance(80) ? 1.0f : in.between(0.5f, 1.0f);
  contactpush = in.chance(80) ? 1.0f : oddly(in, in.between(0.0f, 3.0f));
  iterations = in.below(13);

  for (int s = in.below(6); s > 0; --s) {
    const float x1 = in.between(0, static_cast<float>(width)), y1 = in.between(0, static_cast<float>(height));
    const bool vertical = in.chance(30);
    const float x2 = vertical ? x1 : in.between(0, static_cast<float>(width));
    const float y2 = in.chance(10) ? y1 : in.between(0, static_cast<float>(height));
    Polyseg::Create(x1, y1, x2, y2, in.between(0.0f, 0.4f));
  }

  // Points in clusters, so that many of them touch; enough of them that the fast method searches
  // through its grid.
  // In some worlds a cluster is one group, as a body's points are, and sits in consecutive slots.
  std::vector<std::shared_ptr<Verlet>> made;
  const int atleast = 200 + in.below(400);
  const bool bodies = in.chance(50);
  while (static_cast<int>(made.size()) < atleast) {
    const float cx = in.between(0, static_cast<float>(width)), cy = in.between(0, static_cast<float>(height));
    const float spread = in.between(5.0f, 120.0f);
    const int body = in.below(6);
    for (int k = 1 + in.below(60); k > 0; --k) {
      const float x = oddly(in, cx + in.between(-spread, spread));
      const float y = oddly(in, cy + in.between(-spread, spread));
      const float radius = in.chance(10) ? 0.0f : in.between(0.5f, 14.0f);
      const float mass = in.chance(5) ? 0.0f : in.between(0.001f, 2.0f);
      const int active = in.chance(85) ? 1 : in.below(3);
      const int group = bodies ? body : in.below(6);
      auto p = Verlet::Create(x, y, radius, mass, group, active, in.between(-3, 3),
                              in.between(-3, 3), in.between(0.0f, 0.3f));
      if (in.chance(10)) p->setghost();
      if (in.chance(5)) p->setradius(in.between(0.0f, 30.0f));  // beyond the reach, unannounced
      if (in.chance(3) && !made.empty()) {  // exactly on another point
        p->X = made.back()->X;
        p->Y = made.back()->Y;
      }
      made.push_back(p);
    }
  }
  if (in.chance(3)) Verlet::Create(0, 0, in.chance(50) ? 1e9f : 3e38f, 1, 0, 0, 0, 0, 0);

  for (int k = in.below(static_cast<int>(made.size()) * 3); k > 0 && !made.empty(); --k) {
    auto& a = made[static_cast<std::size_t>(in.below(static_cast<int>(made.size())))];
    auto& b = in.chance(3) ? a : made[static_cast<std::size_t>(in.below(static_cast<int>(made.size())))];
    const float elasticity = in.chance(70) ? 1.0f : oddly(in, in.between(-1.0f, 3.0f));
    const float length = in.chance(70) ? -1.0f : in.between(0.0f, 60.0f);
    Constraint::Create(a, b, elasticity, length);
  }

  // Removals reorder the tables; a removed point may still be held by a constraint.
  for (int k = in.below(4); k > 0 && verletcount > 0; --k) verlets[in.below(verletcount)]->remove();
  for (int k = in.below(4); k > 0 && constraintcount > 0; --k) constraints[in.below(constraintcount)]->remove();
  if (in.chance(10) && polysegcount > 0) polysegs[0]->remove();
}

}  // namespace pondfall
