// Rewind: while R is held the pond runs backwards, one kept state back for every frame, through
// at least the last ten seconds of play; let go, and play goes on from the state it reached.
//
// The history keeps one state for every forward frame that changed the play (a step, a drop, a
// grab, a hand's pull); a paused frame that changed nothing is not kept. Putting a kept state
// back is exact to the bit: the motion of every point (the fields a step writes, as the world's
// field list names them), the ducks there were, the refusal, the wall contacts' last
// intersection and the play (the hands, a finger's drop ask, the ear, so that no burst of
// sounds follows). The fields no step writes (a point's radius, mass, group, activity, ghost and
// look) are kept once: a frame never changes them, and a world that someone else changed
// between frames (those fields, objects entered or removed, the world's parameters) starts the
// history afresh. Going back past a drop takes its duck out of the tables again; a forward frame
// only ever adds ducks at the tables' ends, so every kept state holds the first ducks of the
// newest one, whose parts the history keeps.
//
// Whole states of the fullest pond are too big to keep 600 of (284 kB each), so states are kept
// in stretches of rewindstretch: the newest wholestretches (two) stretches whole, every older one by its first
// state (its keyframe) alone. A rewound frame makes one state of an older stretch again, from
// its keyframe, by running that state's frame once more through the stages a forward frame runs
// (the hands' pulls, the step and the pond holding, game/play.h), then entering the ducks it
// made, so that a stretch is whole again before the rewind reaches it and a rewound frame costs
// about one step, as a forward one does. Keeping::everystate keeps every state whole: the plain
// reference the stretches are held to.
//
//   History history;
//   starthistory(history, world, play);                // with the game's fresh state
//   beginframe(history, world, play);                  // before every frame
//   keepframe(history, world, play, pulls, stepped);   // after a forward frame
//   rewindframe(history, world, play);                 // instead of a forward frame
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "game/duck.h"
#include "game/play.h"
#include "physics/motion.h"

namespace pondfall {

struct World;
struct Verlet;
struct Constraint;
struct PhysicsImage;

// The world at one kept state: the motion of every live point, by slot, then of the loose
// points, and the world's own (its latest wall crossing).
struct KeptMotion {
  std::vector<PointMotion> motion;
  std::array<std::uint32_t, worldmotionfields> world{};
};

// How one kept state was made from the one before (the hands' pulls and whether it stepped),
// and the game after it: its ducks, the named globals, the broad-phase reach and the play.
struct KeptFrame {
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
  std::array<PointMotion, duckpointcount> birth{};
};

// The states base, base + 1, ... of one stretch, as many as are kept whole (its keyframe first).
struct Stretch {
  int base = 0;
  std::vector<KeptMotion> states;
};

enum class Keeping { stretches, everystate, off };

inline constexpr int rewinddepth = 600;  // states back, at least: ten seconds of play
inline constexpr int rewindstretch = 20;
// The newest stretches kept whole; older ones keep their keyframe alone.
inline constexpr int wholestretches = 2;
// The stretches below the newest whose states a rewound frame makes again, one a frame: the
// rewind reaches each after the work on it began, so it is whole by then.
inline constexpr int remadestretches = 3;

struct History {
  Keeping keeping = Keeping::stretches;
  int first = 0;   // the oldest kept state, a stretch's base
  int newest = 0;  // the state the world is in
  std::vector<KeptFrame> frames;     // by state, in a ring of framering
  std::deque<Stretch> stretches;  // oldest first; all but the newest are rewindstretch long
  // The ducks in the tables when the history began, which no kept state goes back before; the
  // parts of every duck made since, by number; and how many ducks the tables hold now.
  int ducksbefore = 0;
  std::vector<DuckParts> ducks;
  int entered = 0;
  // The points constraints hold outside verlets (only a restored world has them), kept in every
  // state after the live ones.
  std::vector<std::shared_ptr<Verlet>> loose;
  // What no frame changes: the fields no step writes of every point held so far, live slots
  // then loose points, and the world's parameters; and the world's count of changes to its
  // tables as the history last left it.
  std::vector<PointBody> bodies;
  std::vector<PointBody> loosebodies;
  WorldParameters parameters;
  std::uint64_t changes = 0;
  std::vector<KeptMotion> spare;  // kept states done with, reused
  // The points the tables can come to hold in this game: every kept state has room for them
  // from the start, so that the history's memory stops growing once it is ten seconds deep.
  int mostpoints = 0;
};

// The history of a game whose world and play are as now: that one state alone. Keeps the
// history's Keeping.
void starthistory(History& history, const World& world, const Play& play);

// Before a frame: a world changed since the history's newest state other than by a frame
// (objects entered or removed, a point's field that no step writes, a world parameter, the
// sprites or duckcount; a program building a pond, say) starts the history afresh, from now.
void beginframe(History& history, const World& world, const Play& play);

// After a forward frame, given the pulls its hands wrote and whether it stepped: keeps the
// state it left if it changed the play. Returns whether it did.
bool keepframe(History& history, const World& world, const Play& play, const Pulls& pulls,
               bool stepped);

// A rewound frame: puts back the kept state before the newest into the world and `play`, and
// forgets the newer one; makes one state of an older stretch again when one is due. At the
// oldest kept state changes nothing and returns false.
bool rewindframe(History& history, World& world, Play& play);

// How many states back a rewind can go from here.
int statesback(const History& history);

// The bytes the history holds.
std::size_t historybytes(const History& history);

}  // namespace pondfall
