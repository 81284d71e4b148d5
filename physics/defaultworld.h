// The process's default world, and the names that reach it: its tables and their counts, its
// parameters, and every operation of the library without a world of its own (stepworld(n),
// Verlet::Create(x, ...), worldchecksum(), ...). A program of one world uses these alone, as
// the game does; the names are references into the default world, so they read and write it
// with no cost beyond a world's own.
//
// The default world is the only state of the library beyond the worlds a program makes; like
// any world, it is touched by one thread at a time.
// Reference: docs/physics.md.
#pragma once

#include "physics/world.h"

namespace pondfall {

extern World defaultworld;

inline Table<Verlet, verletcapacity>& verlets = defaultworld.verlets;
inline Table<Constraint, constraintcapacity>& constraints = defaultworld.constraints;
inline Table<Polyseg, polysegcapacity>& polysegs = defaultworld.polysegs;
// The live counts, read-only: they change with the tables.
inline const int& verletcount = defaultworld.verlets.count();
inline const int& constraintcount = defaultworld.constraints.count();
inline const int& polysegcount = defaultworld.polysegs.count();

inline float& gravx = defaultworld.gravx;
inline float& gravy = defaultworld.gravy;
inline float& damping = defaultworld.damping;
inline float& contactpush = defaultworld.contactpush;
inline int& iterations = defaultworld.iterations;
inline int& maxdiameter = defaultworld.maxdiameter;
inline StepMethod& stepmethod = defaultworld.stepmethod;
inline int& worldleft = defaultworld.worldleft;
inline int& worldright = defaultworld.worldright;
inline int& worldtop = defaultworld.worldtop;
inline int& worldbottom = defaultworld.worldbottom;
inline int& activeleft = defaultworld.activeleft;
inline int& activeright = defaultworld.activeright;
inline int& activetop = defaultworld.activetop;
inline int& activebottom = defaultworld.activebottom;
inline float& crossx = defaultworld.crossx;
inline float& crossy = defaultworld.crossy;
inline float& crossu = defaultworld.crossu;
inline float& crossv = defaultworld.crossv;

inline void allocatetables() { allocatetables(defaultworld); }
inline void resetworld() { resetworld(defaultworld); }
inline int clamptoworld(Verlet& p) { return clamptoworld(defaultworld, p); }
inline bool inactiveregion(const Verlet& p) { return inactiveregion(defaultworld, p); }
inline int stepworld(int n) { return stepworld(defaultworld, n); }

}  // namespace pondfall
