// The worlds the benchmarks measure. Each is built once, stepped to the moment of interest and
// kept aside, so that set-up is paid once per world and every iteration of every benchmark
// starts from exactly the same state.
#pragma once

#include <array>

#include "game/game.h"
#include "physics/physics.h"

namespace pondfall {

// Moments within one step. A phase is measured from the moment just before it, so the three
// phases of a world add up to its step.
enum Moment { beforestep, aftermove, afterrelax };

// One world before a step, and its motion at each moment of that step.
struct SavedWorld {
  WorldSnapshot start;
  std::array<WorldMotion, 3> moments;  // indexed by Moment
};

// Records the default world, then runs its next step phase by phase to record the later
// moments, and puts it back as it was before that step.
SavedWorld savemoments();
// Makes w the default world, as before the step. Once per benchmark run.
void useworld(const SavedWorld& w);
// Puts the default world's motion back as it was at moment m. Cheap: once per iteration.
void restorepoints(const SavedWorld& w, Moment m);

// The game's own world (its start-up, headless) with `ducks` ducks dropped at once in rows of
// five across the pond, then stepped `steps` times. Built on first use, then kept; null when
// the game cannot start.
const SavedWorld* gameworld(int ducks, int steps);
// A pond far wider and deeper than the game's, filled with `ducks` ducks in rows of 40 stacked
// up from its floor, then stepped `steps` times so that they fall and pile. Built on first use.
const SavedWorld& wideworld(int ducks, int steps);
// A pond 3000 wide with the point table full of loose grains of radius 3 and no constraints,
// poured as a block and stepped `steps` times so that it piles up. Built on first use.
const SavedWorld& sandworld(int steps);

// The drop positions of the game world: the pointer for the i-th duck, in rows of five.
int droppointerx(int i);
int droppointery(int i);

// Starts the platform once per process, headless (dummy video driver, software renderer,
// virtual clock, so present never sleeps), then the game into `play` in a width x height
// window with a limit of `ducks`. False when it cannot start.
bool startheadlessgame(Game& game, int width = defaultwidth, int height = defaultheight,
                       int ducks = defaultducks);
// Stops the platform if it was started.
void stopheadless();
// The program path the platform takes its folder from; set by main.
extern const char* benchprogram;

}  // namespace pondfall
