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

namespace pondfall {

// Bodies in a pond, as the game's ducks are and many more: each its own group of points in
// consecutive slots, every pair of them held by a constraint (or, in some bodies, a random part
// of the pairs), so that the relaxation finds many groups to lay out side by side and deal out
// to threads. Among them: fixed points, ghosts, elasticities other than 1, constraints on one
// point, bodies joined by a constraint into one group, lone points with no constraint, and
// bodies taken out again, the last first as a rewind does and from the middle.
inline void makebodies(Bytes& in) {
  resetworld();
  const int width = 600 + in.below(1400), height = 400 + in.below(600);
  worldleft = activeleft = -50;
  worldright = activeright = width + 50;
  worldtop = activetop = -400;
  worldbottom = activebottom = height + 50;
  if (in.chance(20)) activeright = width / 2;
  gravy = in.between(0.01f, 0.1f);
  iterations = in.chance(80) ? 10 : in.below(13);
  Polyseg::Create(0, 0, 0, static_cast<float>(height), 0.3f);
  Polyseg::Create(0, static_cast<float>(height), static_cast<float>(width), static_cast<float>(height), 0.1f);
  Polyseg::Create(static_cast<float>(width), static_cast<float>(height), static_cast<float>(width), 0, 0.3f);

  std::vector<std::vector<std::shared_ptr<Verlet>>> bodies;
  for (int b = 0, count = 20 + in.below(100); b < count; ++b) {
    const float x = in.between(20.0f, static_cast<float>(width) - 20.0f);
    const float y = in.between(-300.0f, static_cast<float>(height) - 20.0f);
    const int id = in.chance(10) ? 0 : 1 + b;
    std::vector<std::shared_ptr<Verlet>> points;
    for (int k = 2 + in.below(11); k > 0; --k) {
      const int active = in.chance(95) ? 1 : 0;
      points.push_back(Verlet::Create(x + in.between(-15, 15), y + in.between(-15, 15), in.between(1.0f, 8.0f),
                                      in.chance(5) ? 0.0f : in.between(0.1f, 2.0f), id, active, 0, 0, 0.1f));
      if (in.chance(10)) points.back()->setghost();
    }
    const bool whole = in.chance(70);
    for (std::size_t i = 0; i < points.size(); ++i) {
      for (std::size_t j = i + 1; j < points.size(); ++j) {
        if (!whole && in.chance(50)) continue;
        const float elasticity = in.chance(85) ? 1.0f : in.between(0.5f, 4.0f);
        Constraint::Create(points[i], points[j], elasticity, in.chance(80) ? -1.0f : in.between(0.0f, 30.0f));
      }
    }
    if (in.chance(5)) Constraint::Create(points[0], points[0], 1.0f, -1.0f);
    if (in.chance(5) && !bodies.empty()) {
      Constraint::Create(points[0], bodies[static_cast<std::size_t>(in.below(static_cast<int>(bodies.size())))][0], 1.0f, -1.0f);
    }
    if (in.chance(10)) Verlet::Create(x, y - 30.0f, 3, 1, 0, 1, 0, 0, 0.1f);
    bodies.push_back(std::move(points));
  }

  // The last body's constraints taken out last first, then its points: as a rewind takes ducks.
  if (in.chance(30)) {
    for (int c = constraintcount - 1, left = in.below(40); c >= 0 && left > 0; --c, --left) constraints[c]->remove();
  }
  for (int k = in.chance(30) ? in.below(4) : 0; k > 0 && constraintcount > 0; --k) constraints[in.below(constraintcount)]->remove();
}

}  // namespace pondfall

namespace pondfall {

// What edits have taken out of a world, last out at the back, to be brought back.
struct Removed {
  std::vector<std::shared_ptr<Verlet>> points;
  std::vector<std::shared_ptr<Constraint>> constraints;
};

// A body of a few points, all pairs held, entered at the end of the world's tables.
inline void addbody(World& w, Bytes& in) {
  const int k = 2 + in.below(8);
  if (w.verlets.count() + k > verletcapacity || w.constraints.count() + k * k > constraintcapacity) return;
  const float x = in.between(50.0f, static_cast<float>(w.worldright) - 50.0f);
  std::vector<std::shared_ptr<Verlet>> points;
  for (int i = 0; i < k; ++i) {
    points.push_back(Verlet::Create(w, x + in.between(-10, 10), in.between(-100.0f, 200.0f), in.between(1.0f, 6.0f),
                                    in.between(0.1f, 2.0f), 1000 + w.verlets.count(), 1, 0, 0, 0.1f));
  }
  for (int i = 0; i < k; ++i) {
    for (int j = i + 1; j < k; ++j) Constraint::Create(w, points[i], points[j], 1.0f, -1.0f);
  }
}

// What a program may do to a world between steps, chosen by the bytes and done slot by slot, so
// that two copies of one world edited with the same bytes stay copies: bodies entered, the last
// constraints and points taken out last first and brought back (as the game's rewind does),
// objects taken out of the middle (a point's constraints then hold it outside verlets), and, by
// hand, a constraint's end or kind changed.
inline void editworld(World& w, Bytes& in, Removed& removed, bool byhand) {
  for (int k = in.below(6); k >= 0; --k) {
    const int edit = in.below(byhand ? 9 : 5);
    const int m = w.constraints.count(), n = w.verlets.count();
    if (edit == 0) {
      addbody(w, in);
    } else if (edit == 1) {
      for (int c = in.below(30); c > 0 && w.constraints.count() > 0; --c) {
        removed.constraints.push_back(w.constraints[w.constraints.count() - 1]);
        removed.constraints.back()->remove();
      }
      for (int p = in.below(6); p > 0 && w.verlets.count() > 0; --p) {
        removed.points.push_back(w.verlets[w.verlets.count() - 1]);
        removed.points.back()->remove();
      }
    } else if (edit == 2) {
      while (!removed.points.empty() && w.verlets.count() < verletcapacity) {
        enter(w, removed.points.back());
        removed.points.pop_back();
      }
      while (!removed.constraints.empty() && w.constraints.count() < constraintcapacity) {
        enter(w, removed.constraints.back());
        removed.constraints.pop_back();
      }
    } else if (edit == 3 && m > 0) {
      removed.constraints.push_back(w.constraints[in.below(m)]);
      removed.constraints.back()->remove();
    } else if (edit == 4 && n > 0) {
      removed.points.push_back(w.verlets[in.below(n)]);
      removed.points.back()->remove();
    } else if (edit == 5 && m > 0 && n > 0) {
      w.constraints[in.below(m)]->v2 = w.verlets[in.below(n)];
    } else if (edit == 6 && n > 0) {
      Verlet& p = *w.verlets[in.below(n)];
      p.active = p.active == 1 ? 0 : 1;
    } else if (edit == 7 && m > 0) {
      Constraint& c = *w.constraints[in.below(m)];
      c.Elasticity = c.Elasticity == 1.0f ? 2.0f : 1.0f;
    } else if (edit == 8 && m > 0) {
      Constraint& c = *w.constraints[in.below(m)];
      c.v2 = c.v1;
    }
  }
}

}  // namespace pondfall
