// What the play sounds like, read from the world after each frame: a quack when a duck is
// dropped, a thud when one strikes the floor, a wall or another duck, a squeak when a hand takes
// one. Reading only, so sound can never change what the world does.
//
// A wall contact marks the points it touches, but a duck striking another duck leaves no mark,
// so a strike is read from the motion itself: the sudden change of a duck's mean velocity from
// one frame to the next, the same for a wall, the floor or a duck. A soft duck takes a few
// frames to stop, its change rising and falling again, so it thuds once, on the frame after the
// change peaks, as loud as the peak: the harder the strike, the louder. Falling changes the
// velocity by gravity alone, and a settled pile by far less than the threshold: both are silent.
//
//   Ear ear;                                                  // at start-up
//   for (const Cue& c : listen(ear, held, pondwidth)) playcue(speaker, c);   // after each frame
#pragma once

#include <vector>

#include "game/mixer.h"

namespace pondfall {

// A change of a duck's mean velocity, in pixels a step, below which a duck is silent, and the
// change that strikes at full volume.
inline constexpr float strikethreshold = 0.6f;
inline constexpr float loudeststrike = 6.0f;

inline constexpr float quackvolume = 0.7f;
inline constexpr float squeakvolume = 0.8f;

// What was heard of each duck (by its number, 0 the first dropped) on the last frame.
struct Ear {
  struct Duck {
    float vx = 0.0f, vy = 0.0f;  // mean velocity of its body points
    float change = 0.0f;         // how much that changed from the frame before
    bool rising = false;         // and whether that change was more than the one before it
    bool operator==(const Duck&) const = default;
  };
  std::vector<Duck> ducks;
  std::vector<int> held;  // the ducks a hand held
  bool operator==(const Ear&) const = default;
};

// The cues of one frame: a quack for each duck dropped since the last call, a thud for each
// duck not held whose change of mean velocity peaked on the last frame above strikethreshold
// (its volume the peak over loudeststrike, at most 1), a squeak for each
// duck in `held` (the ducks the hands hold now) that was not held before. Each is placed across
// the pond, `pondwidth` wide, by its duck's mean x, from -1 at the left wall to 1 at the right.
std::vector<Cue> listen(Ear& ear, const std::vector<int>& held, int pondwidth);

// A duck's own voice: a pitch factor from 0.85 to 1.15 chosen by its number.
float duckpitch(int duck);

}  // namespace pondfall
