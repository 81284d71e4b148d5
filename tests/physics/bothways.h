// Steps copies of a world with the fast method and with the reference from the same start, and
// tells where they first part: the proof that the fast step changes no bit of any world.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "physics/physics.h"

namespace pondfall {

namespace bothways {

// Equal bits, every NaN counting as one.
inline bool same(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, sizeof a) == 0;
}
inline bool same(int a, int b) { return a == b; }

// The first field of a record whose bits differ, or empty.
template <class Record, class Fields>
std::string firstfield(const Record& fast, const Record& reference, Fields fields) {
  std::vector<double> values;
  fields(fast, [&values](const char*, const auto& v, FieldRole) { values.push_back(static_cast<double>(v)); });
  std::size_t k = 0;
  std::string first;
  fields(reference, [&](const char* name, const auto& v, FieldRole) {
    const double f = values[k++];
    using Field = std::remove_cvref_t<decltype(v)>;
    if (first.empty() && !same(static_cast<Field>(f), v)) {
      char line[160];
      std::snprintf(line, sizeof line, "%s fast %.9g, reference %.9g", name, f, static_cast<double>(v));
      first = line;
    }
  });
  return first;
}

inline std::string firstdifference(const WorldSnapshot& fast, const WorldSnapshot& reference) {
  for (std::size_t i = 0; i < fast.points.size(); ++i) {
    const std::string field = firstfield(fast.points[i], reference.points[i],
                                         [](const auto& p, auto visit) { pointfields(p, visit); });
    if (!field.empty()) return "point " + std::to_string(i) + ": " + field;
  }
  const std::string field = firstfield(fast.parameters, reference.parameters,
                                       [](const auto& w, auto visit) { parameterfields(w, visit); });
  if (!field.empty()) return field;
  return "";
}

}  // namespace bothways

// How the fast world steps: its vector path and its step threads. Neither may change a bit.
struct StepWay {
  VectorPath path = widestvectorpath();
  int threads = 1;
};

inline std::string describe(const StepWay& way) {
  return std::string(vectorpathname(way.path)) + " bits, " + std::to_string(way.threads) + " threads";
}

// Steps two worlds `steps` times, a step each in turn. Empty when every step left them
// bit-identical; else the step and the first differing field.
inline std::string stepapart(World& fast, World& reference, int steps) {
  WorldSnapshot fastnow, referencenow;
  for (int s = 1; s <= steps; ++s) {
    stepworld(fast, 1);
    stepworld(reference, 1);
    savesnapshot(fast, fastnow);
    savesnapshot(reference, referencenow);
    std::string first = bothways::firstdifference(fastnow, referencenow);
    if (first.empty() && worldchecksum(fast) != worldchecksum(reference)) first = "the checksums differ";
    if (!first.empty()) return "step " + std::to_string(s) + ": " + first;
  }
  return "";
}

// Makes `fast` step the fast method the given way, and `reference` the reference.
inline void setways(World& fast, World& reference, const StepWay& way) {
  fast.stepmethod = StepMethod::fast;
  fast.vectorpath = way.path;
  fast.stepthreads = way.threads;
  reference.stepmethod = StepMethod::reference;
}

// Steps the default world `steps` times both ways, in two worlds copied from it: the fast
// method stepping the given way, and the reference. Empty when every step left the two worlds
// bit-identical; else the step and the first differing field. Leaves the reference's world in
// the default world, and the fast method selected.
inline std::string stepbothways(int steps, const StepWay& way = {}) {
  WorldSnapshot start;
  savesnapshot(start);
  World fast, reference;
  restoresnapshot(fast, start);
  restoresnapshot(reference, start);
  setways(fast, reference, way);
  const std::string difference = stepapart(fast, reference, steps);
  savesnapshot(reference, start);
  restoresnapshot(start);
  stepmethod = StepMethod::fast;
  return difference;
}

}  // namespace pondfall
