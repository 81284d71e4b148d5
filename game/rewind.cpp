#include "game/rewind.h"

#include <algorithm>
#include <unordered_set>

#include "game/drops.h"
#include "game/pond.h"
#include "physics/constraint.h"
#include "physics/verlet.h"
#include "physics/world.h"
#include "presentation/sprites.h"

namespace pondfall {

namespace {

// Room for every state from the oldest to the newest: the depth, the stretch the oldest is
// dropped with and the newest stretch begun, and the two states at their ends.
constexpr int framering = rewinddepth + 2 * rewindstretch + 2;

KeptFrame& frameof(History& h, int state) { return h.frames[static_cast<std::size_t>(state % framering)]; }

// ---- Whole states ----

void givespare(History& h, KeptMotion&& points) { h.spare.push_back(std::move(points)); }

void emptystretch(History& h, Stretch& s) {
  for (KeptMotion& p : s.states) givespare(h, std::move(p));
  s.states.clear();
}

// The world's motion now, in a kept state taken from the spares where there is one.
KeptMotion savedworld(History& h, const World& world) {
  KeptMotion points;
  if (!h.spare.empty()) {
    points = std::move(h.spare.back());
    h.spare.pop_back();
  }
  const int n = world.verlets.count();
  const std::size_t loose = h.loose.size();
  points.motion.reserve(static_cast<std::size_t>(std::max(h.mostpoints, n)) + loose);
  points.motion.resize(static_cast<std::size_t>(n) + loose);
  for (int i = 0; i < n; ++i) points.motion[static_cast<std::size_t>(i)] = motionof(*world.verlets[i]);
  for (std::size_t k = 0; k < loose; ++k) points.motion[static_cast<std::size_t>(n) + k] = motionof(*h.loose[k]);
  points.world = worldmotionof(world);
  return points;
}

// The points that constraints hold outside verlets, which the relaxation moves all the same.
// Only a restored world has any, and a frame never makes one, so they are found once.
std::vector<std::shared_ptr<Verlet>> loosepoints(const World& world) {
  std::vector<std::shared_ptr<Verlet>> loose;
  std::unordered_set<const Verlet*> found;
  for (int i = 0; i < world.constraints.count(); ++i) {
    for (const std::shared_ptr<Verlet>& p : {world.constraints[i]->v1, world.constraints[i]->v2}) {
      if (!world.verlets.holds(*p) && found.insert(p.get()).second) loose.push_back(p);
    }
  }
  return loose;
}

Stretch& stretchof(History& h, int state) {
  return h.stretches[static_cast<std::size_t>((state - h.first) / rewindstretch)];
}

// ---- What no frame changes ----

void keepbodies(History& h, const World& world, int from) {
  h.bodies.resize(static_cast<std::size_t>(from));
  for (int i = from; i < world.verlets.count(); ++i) h.bodies.push_back(bodyof(*world.verlets[i]));
}

// Whether the world is as the history left it but for what a frame changes.
bool unchanged(const History& h, const World& world) {
  if (world.changes != h.changes) return false;
  // A drop raises the broad phase's reach, which every kept state holds as it was then.
  WorldParameters kept = h.parameters;
  kept.maxdiameter = h.frames[static_cast<std::size_t>(h.newest % framering)].maxdiameter;
  const WorldParameters& now = world;
  if (worldbodyof(now) != worldbodyof(kept)) return false;
  for (int i = 0; i < world.verlets.count(); ++i) {
    if (bodyof(*world.verlets[i]) != h.bodies[static_cast<std::size_t>(i)]) return false;
  }
  for (std::size_t k = 0; k < h.loose.size(); ++k) {
    if (bodyof(*h.loose[k]) != h.loosebodies[k]) return false;
  }
  return true;
}

// ---- The ducks in the tables ----

// A duck's objects are the last in their tables when it goes: each leaves as the last entry.
void takeout(const DuckParts& d) {
  physicsimages.pop_back();
  for (auto c = d.links.rbegin(); c != d.links.rend(); ++c) (*c)->remove();
  for (auto p = d.points.rbegin(); p != d.points.rend(); ++p) (*p)->remove();
}

void enterduck(World& world, const DuckParts& d) {
  for (int i = 0; i < duckpointcount; ++i) {
    enter(world, d.points[static_cast<std::size_t>(i)]);
    setmotion(*d.points[static_cast<std::size_t>(i)], d.birth[static_cast<std::size_t>(i)]);
  }
  for (const auto& c : d.links) enter(world, c);
  physicsimages.push_back(d.sprite);
}

DuckParts& partsof(History& h, int duck) {
  return h.ducks[static_cast<std::size_t>(duck - h.ducksbefore)];
}

void setducks(History& h, World& world, int ducks) {
  while (h.entered > ducks) takeout(partsof(h, --h.entered));
  while (h.entered < ducks) enterduck(world, partsof(h, h.entered++));
}

// The parts of the ducks a frame made after `was`, with their motion as they were made.
void keepducks(History& h, const World& world, const KeptFrame& was, int ducks) {
  // The ducks of states rewound past are gone with them.
  h.ducks.resize(static_cast<std::size_t>(was.ducks - h.ducksbefore));
  for (int d = was.ducks; d < ducks; ++d) {
    DuckParts parts;
    const int points = was.points + (d - was.ducks) * duckpointcount;
    const int links = was.links + (d - was.ducks) * duckconstraintcount;
    for (int i = 0; i < duckpointcount; ++i) {
      parts.points[static_cast<std::size_t>(i)] = world.verlets[points + i];
      parts.birth[static_cast<std::size_t>(i)] = motionof(*world.verlets[points + i]);
    }
    for (int i = 0; i < duckconstraintcount; ++i) {
      parts.links[static_cast<std::size_t>(i)] = world.constraints[links + i];
    }
    parts.sprite = physicsimages[static_cast<std::size_t>(was.sprites + d - was.ducks)];
    h.ducks.push_back(std::move(parts));
  }
  keepbodies(h, world, was.points);
  h.entered = ducks;
}

// ---- States put back and made again ----

void setglobals(World& world, const KeptFrame& f) {
  duckcount = f.duckcount;
  nomoreducks = f.nomoreducks;
  world.maxdiameter = f.maxdiameter;
}

// The world as it was at a state kept whole.
void putworld(History& h, World& world, int state) {
  const KeptFrame& f = frameof(h, state);
  Stretch& s = stretchof(h, state);
  const KeptMotion& points = s.states[static_cast<std::size_t>(state - s.base)];
  setducks(h, world, f.ducks);
  const int n = world.verlets.count();
  for (int i = 0; i < n; ++i) setmotion(*world.verlets[i], points.motion[static_cast<std::size_t>(i)]);
  for (std::size_t k = 0; k < h.loose.size(); ++k) {
    setmotion(*h.loose[k], points.motion[static_cast<std::size_t>(n) + k]);
  }
  setworldmotion(world, points.world);
  setglobals(world, f);
}

// From the world at state - 1, the frame that made `state`, run again through a forward frame's
// stages as it first ran: the hands' pulls, the step and the pond holding; then the ducks it
// made, entered again.
void restep(History& h, World& world, int state) {
  const KeptFrame& f = frameof(h, state);
  applypulls(f.pulls);
  movestage(f.play, f.stepped);
  setducks(h, world, f.ducks);
  setglobals(world, f);
}

// Makes the next state of stretch s again, from its last kept one.
void remakenext(History& h, World& world, Stretch& s) {
  const int cursor = s.base + static_cast<int>(s.states.size()) - 1;
  putworld(h, world, cursor);
  restep(h, world, cursor + 1);
  s.states.push_back(savedworld(h, world));
}

// One state of the newest stretch not yet whole among the few below the newest: the rewind
// reaches each a whole stretch after the work on it begins, and makes one state a frame.
void remakeone(History& h, World& world) {
  const int newest = static_cast<int>(h.stretches.size()) - 1;
  for (int i = newest - 1; i >= std::max(0, newest - remadestretches); --i) {
    Stretch& s = h.stretches[static_cast<std::size_t>(i)];
    if (static_cast<int>(s.states.size()) == rewindstretch) continue;
    remakenext(h, world, s);
    putworld(h, world, h.newest);
    return;
  }
}

// ---- Keeping ----

void keepstate(History& h, const World& world, KeptFrame& f, const Play& play, const Pulls& pulls,
               bool stepped) {
  f.pulls = pulls;
  f.stepped = stepped;
  f.ducks = h.entered;
  f.duckcount = duckcount;
  f.nomoreducks = nomoreducks;
  f.maxdiameter = world.maxdiameter;
  f.points = world.verlets.count();
  f.links = world.constraints.count();
  f.sprites = static_cast<int>(physicsimages.size());
  f.play = play;  // into the kept one, so its lists keep their room
}

// Every frame's play with room for the limit's ducks and every hand.
void makeroom(History& h, const World& world, const Play& play) {
  h.frames.resize(framering);
  const auto ducks = static_cast<std::size_t>(std::max(play.ducklimit, h.ducksbefore));
  for (KeptFrame& f : h.frames) {
    f.play.ear.ducks.reserve(ducks);
    f.play.ear.held.reserve(std::tuple_size_v<Hands>);
  }
  h.ducks.reserve(ducks);
  h.mostpoints = std::min(verletcapacity, world.verlets.count() +
                                              std::max(0, play.ducklimit - h.ducksbefore) * duckpointcount);
  h.bodies.reserve(static_cast<std::size_t>(h.mostpoints));
}

// Only the newest stretches stay whole; the older ones keep their keyframes.
void trim(History& h) {
  const int whole = h.keeping == Keeping::everystate ? static_cast<int>(h.stretches.size()) : wholestretches;
  for (int i = 0; i + whole < static_cast<int>(h.stretches.size()); ++i) {
    Stretch& s = h.stretches[static_cast<std::size_t>(i)];
    while (s.states.size() > 1) {
      givespare(h, std::move(s.states.back()));
      s.states.pop_back();
    }
  }
  while (h.stretches.size() >= 2 && h.newest - h.stretches[1].base >= rewinddepth) {
    emptystretch(h, h.stretches.front());
    h.stretches.pop_front();
    h.first = h.stretches.front().base;
  }
}

void keepworld(History& h, const World& world) {
  if (h.newest - h.stretches.back().base == rewindstretch) {
    Stretch s;
    s.base = h.newest;
    s.states.reserve(rewindstretch);
    h.stretches.push_back(std::move(s));
    trim(h);
  }
  h.stretches.back().states.push_back(savedworld(h, world));
}

// Whether a frame's pulls wrote anything new into their points.
bool pullschanged(History& h, const Pulls& pulls) {
  const KeptMotion& now = h.stretches.back().states.back();
  for (int i = 0; i < pulls.count; ++i) {
    const Pull& pull = pulls.pull[static_cast<std::size_t>(i)];
    PointValues was;
    setmotion(was, now.motion[static_cast<std::size_t>(pull.slot)]);
    if (was.OX != pull.OX || was.OY != pull.OY || was.fricap != pull.fricap) return true;
  }
  return false;
}

}  // namespace

void starthistory(History& h, const World& world, const Play& play) {
  for (Stretch& s : h.stretches) emptystretch(h, s);
  h.stretches.clear();
  h.ducks.clear();
  h.first = h.newest = 0;
  h.changes = world.changes;
  if (h.keeping == Keeping::off) return;
  h.ducksbefore = h.entered = std::max(0, duckcount - firstduckgroup);
  h.loose = loosepoints(world);
  makeroom(h, world, play);
  keepbodies(h, world, 0);
  h.loosebodies.clear();
  for (const auto& p : h.loose) h.loosebodies.push_back(bodyof(*p));
  h.parameters = world;
  keepstate(h, world, frameof(h, 0), play, Pulls{}, false);
  Stretch s;
  s.states.reserve(rewindstretch);
  s.states.push_back(savedworld(h, world));
  h.stretches.push_back(std::move(s));
}

void beginframe(History& h, const World& world, const Play& play) {
  if (h.keeping == Keeping::off) return;
  if (h.stretches.empty()) return starthistory(h, world, play);
  const KeptFrame& f = frameof(h, h.newest);
  if (!unchanged(h, world) || static_cast<int>(physicsimages.size()) != f.sprites ||
      duckcount != f.duckcount) {
    starthistory(h, world, play);
  }
}

bool keepframe(History& h, const World& world, const Play& play, const Pulls& pulls, bool stepped) {
  if (h.keeping == Keeping::off) return false;
  const KeptFrame& was = frameof(h, h.newest);
  const int made = duckcount - was.duckcount;
  // A drop enters a duck's points and constraints; anything else entered or removed in the
  // frame means nothing before it can be put back.
  const std::uint64_t entries = static_cast<std::uint64_t>(made) * (duckpointcount + duckconstraintcount);
  if (made < 0 || world.changes != h.changes + entries ||
      static_cast<int>(physicsimages.size()) != was.sprites + made) {
    starthistory(h, world, play);
    return true;
  }
  h.changes = world.changes;
  if (!stepped && made == 0 && nomoreducks == was.nomoreducks && play == was.play &&
      !pullschanged(h, pulls)) {
    return false;
  }
  keepducks(h, world, was, was.ducks + made);
  ++h.newest;
  keepstate(h, world, frameof(h, h.newest), play, pulls, stepped);
  keepworld(h, world);
  return true;
}

bool rewindframe(History& h, World& world, Play& play) {
  if (h.keeping == Keeping::off || h.newest == h.first) return false;
  Stretch& gone = h.stretches.back();
  givespare(h, std::move(gone.states.back()));
  gone.states.pop_back();
  if (gone.states.empty()) h.stretches.pop_back();
  --h.newest;
  // The stretch reached is whole by now; should it not be, it is made whole at once.
  Stretch& reached = h.stretches.back();
  while (reached.base + static_cast<int>(reached.states.size()) <= h.newest) {
    remakenext(h, world, reached);
  }
  putworld(h, world, h.newest);
  play = frameof(h, h.newest).play;
  remakeone(h, world);
  h.changes = world.changes;  // its own entries and removals, which it follows
  return true;
}

int statesback(const History& h) { return h.newest - h.first; }

std::size_t historybytes(const History& h) {
  const auto statebytes = [](const KeptMotion& p) { return sizeof(KeptMotion) + p.motion.capacity() * sizeof(PointMotion); };
  std::size_t bytes = h.ducks.capacity() * sizeof(DuckParts) +
                      (h.bodies.capacity() + h.loosebodies.capacity()) * sizeof(PointBody);
  for (const KeptFrame& f : h.frames) {
    bytes += sizeof(KeptFrame) + f.play.ear.ducks.capacity() * sizeof(Ear::Duck) +
             f.play.ear.held.capacity() * sizeof(int);
  }
  for (const Stretch& s : h.stretches) {
    for (const KeptMotion& p : s.states) bytes += statebytes(p);
  }
  for (const KeptMotion& p : h.spare) bytes += statebytes(p);
  return bytes;
}

}  // namespace pondfall
