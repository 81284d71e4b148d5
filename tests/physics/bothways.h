// Steps the current world with the fast method and with the reference from the same start, and
// tells where they first part: the proof that the fast step changes no bit of any world.
#pragma once

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "physics/physics.h"

namespace pondfall {

namespace bothways {

// What a step changes: the points' fields and the latest crossing.
struct Run {
  std::vector<Verlet> points;
  std::array<float, 4> cross;
  std::uint64_t checksum = 0;
};

inline void load(const WorldState& start, const Run& run) {
  for (std::size_t i = 0; i < start.points.size(); ++i) *start.points[i] = run.points[i];
  crossx = run.cross[0];
  crossy = run.cross[1];
  crossu = run.cross[2];
  crossv = run.cross[3];
}

inline void store(const WorldState& start, Run& run) {
  for (std::size_t i = 0; i < start.points.size(); ++i) run.points[i] = *start.points[i];
  run.cross = {crossx, crossy, crossu, crossv};
  run.checksum = worldchecksum();
}

inline void step(const WorldState& start, Run& run, StepMethod method) {
  load(start, run);
  stepmethod = method;
  stepworld(1);
  store(start, run);
}

// Equal bits, every NaN counting as one.
inline bool same(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, sizeof a) == 0;
}

inline std::string describe(int i, const Verlet& f, const Verlet& r) {
  const struct {
    const char* name;
    float fast, reference;
  } fields[] = {{"X", f.X, r.X},   {"Y", f.Y, r.Y},   {"OX", f.OX, r.OX},
                {"OY", f.OY, r.OY}, {"VX", f.VX, r.VX}, {"VY", f.VY, r.VY},
                {"fricap", f.fricap, r.fricap}};
  char line[200];
  for (const auto& field : fields) {
    if (same(field.fast, field.reference)) continue;
    std::snprintf(line, sizeof line, "point %d (slot %d): %s fast %.9g, reference %.9g", i, f.index,
                  field.name, double(field.fast), double(field.reference));
    return line;
  }
  std::snprintf(line, sizeof line, "point %d (slot %d): Collided fast %d, reference %d, done %d/%d",
                i, f.index, f.Collided, r.Collided, f.done, r.done);
  return line;
}

inline std::string firstdifference(const Run& fast, const Run& reference) {
  for (std::size_t i = 0; i < fast.points.size(); ++i) {
    const Verlet& f = fast.points[i];
    const Verlet& r = reference.points[i];
    const bool equal = same(f.X, r.X) && same(f.Y, r.Y) && same(f.OX, r.OX) && same(f.OY, r.OY) &&
                       same(f.VX, r.VX) && same(f.VY, r.VY) && same(f.fricap, r.fricap) &&
                       f.Collided == r.Collided && f.done == r.done;
    if (!equal) return describe(static_cast<int>(i), f, r);
  }
  for (int k = 0; k < 4; ++k) {
    if (!same(fast.cross[k], reference.cross[k])) return "the latest crossing differs";
  }
  if (fast.checksum != reference.checksum) return "the checksums differ";
  return "";
}

}  // namespace bothways

// Steps the current world `steps` times both ways. Empty when every step left the two worlds
// bit-identical; else the step and the first differing point. Leaves the reference's world
// and the fast method selected.
inline std::string stepbothways(int steps) {
  const WorldState start = saveworld();
  bothways::Run fast{start.values, {crossx, crossy, crossu, crossv}};
  bothways::Run reference = fast;
  std::string difference;
  for (int s = 1; s <= steps && difference.empty(); ++s) {
    bothways::step(start, fast, StepMethod::fast);
    bothways::step(start, reference, StepMethod::reference);
    const std::string first = bothways::firstdifference(fast, reference);
    if (!first.empty()) difference = "step " + std::to_string(s) + ": " + first;
  }
  stepmethod = StepMethod::fast;
  return difference;
}

}  // namespace pondfall
