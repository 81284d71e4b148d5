// The benchmark groups, registered by main in the order they run.
#pragma once

namespace pondfall {

// One step and each of its three phases: the game's world while the ducks fall and once they
// have settled, then the wide worlds of 100, 300 and 880 ducks.
void registerstepbenchmarks();
// Saving, restoring, encoding and decoding a snapshot of the fullest pond.
void registersnapshotbenchmarks();
// One whole frame of the real game with 25 ducks, and its drawing on its own.
void registerframebenchmarks();
// Copies of the 300-duck wide world stepped side by side, a world a thread.
void registerworldsbenchmarks();

}  // namespace pondfall
