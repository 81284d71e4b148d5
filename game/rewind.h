// Rewind: while R is held the pond runs backwards, one kept state back for every frame, through
// at least the last ten seconds of play; let go, and play goes on from the state it reached.
//
// The history keeps one state for every forward frame that changed the play (a step, a drop, a
// grab, a hand's pull); a paused frame that changed nothing is not kept. Putting a kept state
// back is exact to the bit: the points' motion, the ducks there were, the refusal, the wall
// contacts' last intersection and the play (the hands, a finger's drop ask, the ear, so that no
// burst of sounds follows). Going back past a drop takes its duck out of the tables again; a
// forward frame only ever adds ducks at the tables' ends, so every kept state holds the first
// ducks of the newest one, whose parts the history keeps.
//
// Whole states of the fullest pond are too big to keep 600 of (284 kB each), so states are kept
// in segments of rewindsegment: the newest two segments whole, every older one by its first
// state (its keyframe) alone. A rewound frame makes one state of an older segment again, from
// its keyframe, by running that state's frame once more as it first ran (the hands' pulls, the
// step, the pond held, the ducks made), so that a segment is whole again before the rewind
// reaches it and a rewound frame costs about one step, as a forward one does.
// Keeping::everystate keeps every state whole: the plain reference the segments are held to.
//
//   History history;
//   starthistory(history, play);                       // with the game's fresh state
//   keepframe(history, play, pulls, stepped);          // after every forward frame
//   rewindframe(history, play);                        // instead of a forward frame
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "game/duck.h"
#include "game/play.h"

namespace pondfall {

struct Verlet;
struct Constraint;
struct PhysicsImage;

// Of a point, what a frame of the game changes: the step, a hand's pull, the pond holding it.
struct Motion {
  float X = 0.0f, Y = 0.0f, OX = 0.0f, OY = 0.0f, VX = 0.0f, VY = 0.0f, fricap = 0.0f;
  int Collided = 0;
};

// The world at one kept state: every live point's motion, by slot, then the loose points', and
// what the wall contacts left of their last intersection (crossx, crossy, crossu, crossv).
struct Points {
  std::vector<Motion> motion;
  std::array<float, 4> cross{};
};

// What the hands wrote into the points they pulled before a step.
struct Pull {
  int slot = 0;
  float OX = 0.0f, OY = 0.0f, fricap = 0.0f;
};
struct Pulls {
  std::array<Pull, 2 * std::tuple_size_v<Hands>> pull{};  // a hand's point before and after
  int count = 0;
};

// The pulls of a frame's grab: the points that the hands held before it (`before`) and hold
// after it, as the grab left them.
Pulls pullsof(const Hands& before, const Hands& after);

// How one kept state was made from the one before (the pulls and whether it stepped), and the
// game after it: its ducks, the named globals, the broad-phase reach and the play.
struct Frame {
  Pulls pulls;
  bool stepped = false;
  int ducks = 0;
  int duckcount = 0;
  int nomoreducks = 0;
  int maxdiameter = 0;
  Play play;
  int points = 0, links = 0, sprites = 0;  // the tables' counts and the sprites after it
};

// A duck's objects, and its points' motion when it was made.
struct DuckParts {
  std::array<std::shared_ptr<Verlet>, duckpointcount> points;
  std::array<std::shared_ptr<Constraint>, duckconstraintcount> links;
  std::shared_ptr<PhysicsImage> sprite;
  std::array<Motion, duckpointcount> birth{};
};

// The states base, base + 1, ... of one segment, as many as are kept whole (its keyframe first).
struct Segment {
  int base = 0;
  std::vector<Points> states;
};

enum class Keeping { segments, everystate, off };

inline constexpr int rewinddepth = 600;  // states back, at least: ten seconds of play
inline constexpr int rewindsegment = 20;

struct History {
  Keeping keeping = Keeping::segments;
  int first = 0;   // the oldest kept state, a segment's base
  int newest = 0;  // the state the world is in
  std::vector<Frame> frames;     // by state, in a ring of framering
  std::deque<Segment> segments;  // oldest first; all but the newest are rewindsegment long
  // The ducks in the tables when the history began, which no kept state goes back before; the
  // parts of every duck made since, by number; and how many ducks the tables hold now.
  int ducksbefore = 0;
  std::vector<DuckParts> ducks;
  int entered = 0;
  // The points constraints hold outside verlets (only a restored world has them), kept in every
  // state after the live ones.
  std::vector<std::shared_ptr<Verlet>> loose;
  std::vector<Points> spare;  // kept states done with, reused
  // The points the tables can come to hold in this game: every kept state has room for them
  // from the start, so that the history's memory stops growing once it is ten seconds deep.
  int mostpoints = 0;
};

// The history of a game whose world and play are as now: that one state alone. Keeps the
// history's Keeping.
void starthistory(History& history, const Play& play);

// Before a frame: a world changed since the history's newest state other than by a frame (ducks
// made, say, by a program building a pond) starts the history afresh, from now.
void followworld(History& history, const Play& play);

// After a forward frame: keeps the state it left if it changed the play. Returns whether it did.
bool keepframe(History& history, const Play& play, const Pulls& pulls, bool stepped);

// A rewound frame: puts back the kept state before the newest into the world and `play`, and
// forgets the newer one; makes one state of an older segment again when one is due. At the
// oldest kept state changes nothing and returns false.
bool rewindframe(History& history, Play& play);

// How many states back a rewind can go from here.
int statesback(const History& history);

// The bytes the history holds.
std::size_t historybytes(const History& history);

}  // namespace pondfall
