// The relaxation's passes over one part of a world's constraints, laid out by the batched
// relaxation (constraintbatches.cpp): on one vector path, bit for bit the reference's
// corrections. Internal to the library.
#pragma once

#include "physics/vectorpath.h"

namespace pondfall {

struct RelaxPoint {
  float x, y;
};

// The links as the passes read them, a column a value, in the part's order: level by level, and
// within a level the plain ones, then the general ones, then those on one point (see
// ConstraintGraph::Kind). The plain and general runs of a level are padded to a whole number of
// vectors with links on spare points, which move nothing.
struct LinkColumns {
  const int* a;  // point slots of v1 and v2, into the points
  const int* b;
  const float* length;
  const float* sharea;  // v1's mass share, moving v2
  const float* shareb;  // v2's mass share, moving v1
  // Read by the general and one-point links only: the divisor (20 for an elasticity of exactly
  // 1, else the elasticity), whether every pass divides (all ones unless an elasticity of exactly
  // 1), whether each end moves (all ones when active).
  const float* divisor;
  const int* soft;
  const int* amoves;
  const int* bmoves;
};

struct PartPasses {
  LinkColumns links;
  RelaxPoint* points;  // by point slot
  // The links of level l and kind k start at start[l * kinds + k]; the next entry is their end.
  const int* start;
  int levels;
  int passes;
};

// All the passes of one part, counted down as the reference counts them.
void relaxpasses(const PartPasses& part, VectorPath path);

// Turns the links' masses, v1's in `a` and v2's in `b`, into their mass shares, in place, for the
// links [from, to): each the very quotient massshares forms.
void sharesofmasses(float* a, float* b, int from, int to, VectorPath path);

// One link as the scalar code corrects it: shared by every path, for the links it works alone.
void relaxlink(const PartPasses& part, int i, bool plain, bool lastfour);

}  // namespace pondfall
