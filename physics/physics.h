// The physics world in one include: point masses (Verlet), distance constraints (Constraint) and
// static wall segments (Polyseg), stepped at one unit of time per step. The library's whole
// public interface; every name, unit, default and rule is in docs/physics.md, and
// examples/firstworld.cpp is a first world to start from.
//
// In short: a World is a value, and a program makes as many as it likes, each stepped on any
// thread (one thread at a time for one world); the names without a world (verlets, gravy,
// stepworld(n), ...) are the default world's. Set the world box and the active region before
// stepping; a step allocates nothing; floats follow fixed rules, so worlds are bit-identical on
// every build, and worldchecksum() shows it.
#pragma once

#include "physics/checksum.h"
#include "physics/constraint.h"
#include "physics/defaultworld.h"
#include "physics/motion.h"
#include "physics/pointcontacts.h"
#include "physics/polyseg.h"
#include "physics/snapshot.h"
#include "physics/snapshotbytes.h"
#include "physics/snapshotfields.h"
#include "physics/verlet.h"
#include "physics/wallcontacts.h"
#include "physics/world.h"
