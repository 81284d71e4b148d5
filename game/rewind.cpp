#include "game/rewind.h"

#include <algorithm>
#include <unordered_set>

#include "game/drops.h"
#include "game/pond.h"
#include "physics/constraint.h"
#include "physics/verlet.h"
#include "physics/wallcontacts.h"
#include "physics/world.h"
#include "presentation/sprites.h"

namespace pondfall {

namespace {

// Room for every state from the oldest to the newest: the depth, the segment the oldest is
// dropped with, and the newest segment begun.
constexpr int framering = rewinddepth + 2 * rewindsegment + 2;

Frame& frameof(History& h, int state) { return h.frames[static_cast<std::size_t>(state % framering)]; }

Motion motionof(const Verlet& p) { return {p.X, p.Y, p.OX, p.OY, p.VX, p.VY, p.fricap, p.Collided}; }

void setmotion(Verlet& p, const Motion& m) {
  p.X = m.X;
  p.Y = m.Y;
  p.OX = m.OX;
  p.OY = m.OY;
  p.VX = m.VX;
  p.VY = m.VY;
  p.fricap = m.fricap;
  p.Collided = m.Collided;
}

// ---- Whole states ----

void givespare(History& h, Points&& points) { h.spare.push_back(std::move(points)); }

void emptysegment(History& h, Segment& s) {
  for (Points& p : s.states) givespare(h, std::move(p));
  s.states.clear();
}

// The world now, in a kept state taken from the spares where there is one.
Points savedworld(History& h) {
  Points points;
  if (!h.spare.empty()) {
    points = std::move(h.spare.back());
    h.spare.pop_back();
  }
  const int n = verletcount;
  const std::size_t loose = h.loose.size();
  points.motion.reserve(static_cast<std::size_t>(std::max(h.mostpoints, n)) + loose);
  points.motion.resize(static_cast<std::size_t>(n) + loose);
  for (int i = 0; i < n; ++i) points.motion[static_cast<std::size_t>(i)] = motionof(*verlets[i]);
  for (std::size_t k = 0; k < loose; ++k) points.motion[static_cast<std::size_t>(n) + k] = motionof(*h.loose[k]);
  points.cross = {crossx, crossy, crossu, crossv};
  return points;
}

// The points that constraints hold outside verlets, which the relaxation moves all the same.
// Only a restored world has any, and a frame never makes one, so they are found once.
std::vector<std::shared_ptr<Verlet>> loosepoints() {
  std::vector<std::shared_ptr<Verlet>> loose;
  std::unordered_set<const Verlet*> found;
  for (int i = 0; i < constraintcount; ++i) {
    for (const std::shared_ptr<Verlet>& p : {constraints[i]->v1, constraints[i]->v2}) {
      if (p && !verlets.holds(*p) && found.insert(p.get()).second) loose.push_back(p);
    }
  }
  return loose;
}

Segment& segmentof(History& h, int state) {
  return h.segments[static_cast<std::size_t>((state - h.first) / rewindsegment)];
}

// ---- The ducks in the tables ----

// A duck's objects are the last in their tables when it goes: each leaves as the last entry.
void takeout(const DuckParts& d) {
  physicsimages.pop_back();
  for (auto c = d.links.rbegin(); c != d.links.rend(); ++c) (*c)->remove();
  for (auto p = d.points.rbegin(); p != d.points.rend(); ++p) (*p)->remove();
}

void enter(const DuckParts& d) {
  for (int i = 0; i < duckpointcount; ++i) {
    enter(defaultworld, d.points[static_cast<std::size_t>(i)]);
    setmotion(*d.points[static_cast<std::size_t>(i)], d.birth[static_cast<std::size_t>(i)]);
  }
  for (const auto& c : d.links) enter(defaultworld, c);
  physicsimages.push_back(d.sprite);
}

DuckParts& partsof(History& h, int duck) {
  return h.ducks[static_cast<std::size_t>(duck - h.ducksbefore)];
}

void setducks(History& h, int ducks) {
  while (h.entered > ducks) takeout(partsof(h, --h.entered));
  while (h.entered < ducks) enter(partsof(h, h.entered++));
}

// The parts of the ducks a frame made after `was`, with their motion as they were made.
void keepducks(History& h, const Frame& was, int ducks) {
  // The ducks of states rewound past are gone with them.
  h.ducks.resize(static_cast<std::size_t>(was.ducks - h.ducksbefore));
  for (int d = was.ducks; d < ducks; ++d) {
    DuckParts parts;
    const int points = was.points + (d - was.ducks) * duckpointcount;
    const int links = was.links + (d - was.ducks) * duckconstraintcount;
    for (int i = 0; i < duckpointcount; ++i) {
      parts.points[static_cast<std::size_t>(i)] = verlets[points + i];
      parts.birth[static_cast<std::size_t>(i)] = motionof(*verlets[points + i]);
    }
    for (int i = 0; i < duckconstraintcount; ++i) {
      parts.links[static_cast<std::size_t>(i)] = constraints[links + i];
    }
    parts.sprite = physicsimages[static_cast<std::size_t>(was.sprites + d - was.ducks)];
    h.ducks.push_back(std::move(parts));
  }
  h.entered = ducks;
}

// ---- States put back and made again ----

void setglobals(const Frame& f, const std::array<float, 4>& cross) {
  duckcount = f.duckcount;
  nomoreducks = f.nomoreducks;
  maxdiameter = f.maxdiameter;
  crossx = cross[0];
  crossy = cross[1];
  crossu = cross[2];
  crossv = cross[3];
}

// The world as it was at a state kept whole.
void putworld(History& h, int state) {
  const Frame& f = frameof(h, state);
  Segment& s = segmentof(h, state);
  const Points& points = s.states[static_cast<std::size_t>(state - s.base)];
  setducks(h, f.ducks);
  const int n = verletcount;
  for (int i = 0; i < n; ++i) setmotion(*verlets[i], points.motion[static_cast<std::size_t>(i)]);
  for (std::size_t k = 0; k < h.loose.size(); ++k) {
    setmotion(*h.loose[k], points.motion[static_cast<std::size_t>(n) + k]);
  }
  setglobals(f, points.cross);
}

// From the world at state - 1, the frame that made `state`, run again as it first ran: the
// hands' pulls, the step and the pond holding, then the ducks it made.
void restep(History& h, int state) {
  const Frame& f = frameof(h, state);
  for (int i = 0; i < f.pulls.count; ++i) {
    const Pull& pull = f.pulls.pull[static_cast<std::size_t>(i)];
    Verlet& p = *verlets[pull.slot];
    p.OX = pull.OX;
    p.OY = pull.OY;
    p.fricap = pull.fricap;
  }
  if (f.stepped) {
    stepworld(1);
    holdpond(f.play.pond);
  }
  setducks(h, f.ducks);
  duckcount = f.duckcount;
  nomoreducks = f.nomoreducks;
  maxdiameter = f.maxdiameter;
}

// Makes the next state of segment s again, from its last kept one.
void remakenext(History& h, Segment& s) {
  const int cursor = s.base + static_cast<int>(s.states.size()) - 1;
  putworld(h, cursor);
  restep(h, cursor + 1);
  s.states.push_back(savedworld(h));
}

// One state of the newest segment not yet whole among the few below the newest: the rewind
// reaches each a whole segment after the work on it begins, and makes one state a frame.
void remakeone(History& h) {
  const int newest = static_cast<int>(h.segments.size()) - 1;
  for (int i = newest - 1; i >= std::max(0, newest - 3); --i) {
    Segment& s = h.segments[static_cast<std::size_t>(i)];
    if (static_cast<int>(s.states.size()) == rewindsegment) continue;
    remakenext(h, s);
    putworld(h, h.newest);
    return;
  }
}

// ---- Keeping ----

void keepstate(History& h, Frame& f, const Play& play, const Pulls& pulls, bool stepped) {
  f.pulls = pulls;
  f.stepped = stepped;
  f.ducks = h.entered;
  f.duckcount = duckcount;
  f.nomoreducks = nomoreducks;
  f.maxdiameter = maxdiameter;
  f.points = verletcount;
  f.links = constraintcount;
  f.sprites = static_cast<int>(physicsimages.size());
  f.play = play;  // into the kept one, so its lists keep their room
}

// Every frame's play with room for the limit's ducks and every hand.
void makeroom(History& h, const Play& play) {
  h.frames.resize(framering);
  const auto ducks = static_cast<std::size_t>(std::max(play.ducklimit, h.ducksbefore));
  for (Frame& f : h.frames) {
    f.play.ear.ducks.reserve(ducks);
    f.play.ear.held.reserve(std::tuple_size_v<Hands>);
  }
  h.ducks.reserve(ducks);
  h.mostpoints = std::min(verletcapacity, verletcount + std::max(0, play.ducklimit - h.ducksbefore) *
                                                            duckpointcount);
}

// Only the newest two segments stay whole; the older ones keep their keyframes.
void trim(History& h) {
  const int whole = h.keeping == Keeping::everystate ? static_cast<int>(h.segments.size()) : 2;
  for (int i = 0; i + whole < static_cast<int>(h.segments.size()); ++i) {
    Segment& s = h.segments[static_cast<std::size_t>(i)];
    while (s.states.size() > 1) {
      givespare(h, std::move(s.states.back()));
      s.states.pop_back();
    }
  }
  while (h.segments.size() >= 2 && h.newest - h.segments[1].base >= rewinddepth) {
    emptysegment(h, h.segments.front());
    h.segments.pop_front();
    h.first = h.segments.front().base;
  }
}

void keepworld(History& h) {
  if (h.newest - h.segments.back().base == rewindsegment) {
    Segment s;
    s.base = h.newest;
    s.states.reserve(rewindsegment);
    h.segments.push_back(std::move(s));
    trim(h);
  }
  h.segments.back().states.push_back(savedworld(h));
}

// Whether a frame's pulls wrote anything new into their points.
bool pullschanged(History& h, const Pulls& pulls) {
  const Points& now = h.segments.back().states.back();
  for (int i = 0; i < pulls.count; ++i) {
    const Pull& pull = pulls.pull[static_cast<std::size_t>(i)];
    const Motion& was = now.motion[static_cast<std::size_t>(pull.slot)];
    if (was.OX != pull.OX || was.OY != pull.OY || was.fricap != pull.fricap) return true;
  }
  return false;
}

}  // namespace

Pulls pullsof(const Hands& before, const Hands& after) {
  Pulls pulls;
  const auto add = [&pulls](int slot) {
    if (slot < 0) return;
    for (int i = 0; i < pulls.count; ++i) {
      if (pulls.pull[static_cast<std::size_t>(i)].slot == slot) return;
    }
    const Verlet& p = *verlets[slot];
    pulls.pull[static_cast<std::size_t>(pulls.count++)] = {slot, p.OX, p.OY, p.fricap};
  };
  for (const Hand& hand : before) add(hand.slot);
  for (const Hand& hand : after) add(hand.slot);
  return pulls;
}

void starthistory(History& h, const Play& play) {
  for (Segment& s : h.segments) emptysegment(h, s);
  h.segments.clear();
  h.ducks.clear();
  h.first = h.newest = 0;
  if (h.keeping == Keeping::off) return;
  h.ducksbefore = h.entered = std::max(0, duckcount - firstduckgroup);
  h.loose = loosepoints();
  makeroom(h, play);
  keepstate(h, frameof(h, 0), play, Pulls{}, false);
  Segment s;
  s.states.reserve(rewindsegment);
  s.states.push_back(savedworld(h));
  h.segments.push_back(std::move(s));
}

void followworld(History& h, const Play& play) {
  if (h.keeping == Keeping::off) return;
  if (h.segments.empty()) return starthistory(h, play);
  const Frame& f = frameof(h, h.newest);
  if (verletcount != f.points || constraintcount != f.links ||
      static_cast<int>(physicsimages.size()) != f.sprites || duckcount != f.duckcount) {
    starthistory(h, play);
  }
}

bool keepframe(History& h, const Play& play, const Pulls& pulls, bool stepped) {
  if (h.keeping == Keeping::off) return false;
  const Frame& was = frameof(h, h.newest);
  const int made = duckcount - was.duckcount;
  if (verletcount != was.points + made * duckpointcount ||
      constraintcount != was.links + made * duckconstraintcount ||
      static_cast<int>(physicsimages.size()) != was.sprites + made) {
    // Something other than ducks was made: nothing before it can be put back.
    starthistory(h, play);
    return true;
  }
  if (!stepped && made == 0 && nomoreducks == was.nomoreducks && play == was.play &&
      !pullschanged(h, pulls)) {
    return false;
  }
  keepducks(h, was, was.ducks + made);
  ++h.newest;
  keepstate(h, frameof(h, h.newest), play, pulls, stepped);
  keepworld(h);
  return true;
}

bool rewindframe(History& h, Play& play) {
  if (h.keeping == Keeping::off || h.newest == h.first) return false;
  Segment& gone = h.segments.back();
  givespare(h, std::move(gone.states.back()));
  gone.states.pop_back();
  if (gone.states.empty()) h.segments.pop_back();
  --h.newest;
  // The segment reached is whole by now; should it not be, it is made whole at once.
  Segment& reached = h.segments.back();
  while (reached.base + static_cast<int>(reached.states.size()) <= h.newest) remakenext(h, reached);
  putworld(h, h.newest);
  play = frameof(h, h.newest).play;
  remakeone(h);
  return true;
}

int statesback(const History& h) { return h.newest - h.first; }

std::size_t historybytes(const History& h) {
  const auto statebytes = [](const Points& p) { return sizeof(Points) + p.motion.capacity() * sizeof(Motion); };
  std::size_t bytes = h.ducks.capacity() * sizeof(DuckParts);
  for (const Frame& f : h.frames) {
    bytes += sizeof(Frame) + f.play.ear.ducks.capacity() * sizeof(Ear::Duck) +
             f.play.ear.held.capacity() * sizeof(int);
  }
  for (const Segment& s : h.segments) {
    for (const Points& p : s.states) bytes += statebytes(p);
  }
  for (const Points& p : h.spare) bytes += statebytes(p);
  return bytes;
}

}  // namespace pondfall
