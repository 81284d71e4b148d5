#include "game/cues.h"

#include <algorithm>
#include <cmath>

#include "game/duck.h"
#include "physics/verlet.h"
#include "physics/world.h"

namespace pondfall {

namespace {

// A duck's body points summed: where they are and how they move.
struct Body {
  float x = 0.0f, vx = 0.0f, vy = 0.0f;
  int points = 0;
};

// Duck number of a point, or -1 for the pond's and for ghosts, which lag behind the body.
int duckof(const Verlet& p) {
  if (p.active != 1 || p.ghost != 0) return -1;
  return ducknumber(p.ID);
}

std::vector<Body> bodies(int ducks) {
  std::vector<Body> out(static_cast<std::size_t>(ducks));
  for (int i = 0; i < verletcount; ++i) {
    const Verlet& p = *verlets[i];
    const int duck = duckof(p);
    if (duck < 0 || duck >= ducks) continue;
    Body& b = out[duck];
    b.x += p.X;
    b.vx += p.X - p.OX;
    b.vy += p.Y - p.OY;
    ++b.points;
  }
  for (Body& b : out) {
    if (b.points == 0) continue;
    const float n = static_cast<float>(b.points);
    b.x = b.x / n;
    b.vx = b.vx / n;
    b.vy = b.vy / n;
  }
  return out;
}

float panof(const Body& b, int pondwidth) {
  if (pondwidth <= 0) return 0.0f;
  return std::clamp(b.x / static_cast<float>(pondwidth) * 2.0f - 1.0f, -1.0f, 1.0f);
}

bool holds(const std::vector<int>& held, int duck) {
  return std::find(held.begin(), held.end(), duck) != held.end();
}

}  // namespace

float duckpitch(int duck) {
  // Seven steps at a time round eleven pitches: ducks dropped one after another sound apart.
  return 0.85f + 0.03f * static_cast<float>((duck * 7) % 11);
}

std::vector<Cue> listen(Ear& ear, const std::vector<int>& held, int pondwidth) {
  const int ducks = duckcount - firstduckgroup;
  const std::vector<Body> now = bodies(ducks);
  std::vector<Cue> cues;
  const int heard = static_cast<int>(ear.ducks.size());
  ear.ducks.resize(static_cast<std::size_t>(std::max(heard, ducks)));
  for (int d = 0; d < ducks; ++d) {
    const Body& b = now[d];
    Ear::Duck& was = ear.ducks[d];
    if (d >= heard) {
      cues.push_back({Sound::quack, quackvolume, panof(b, pondwidth), duckpitch(d)});
      was = {b.vx, b.vy, 0.0f, false};
      continue;
    }
    const float dx = b.vx - was.vx;
    const float dy = b.vy - was.vy;
    const float change = std::sqrt(dx * dx + dy * dy);
    if (holds(held, d)) {
      // The hand's pull is no strike; a fling ends in one of its own.
      was = {b.vx, b.vy, 0.0f, false};
      continue;
    }
    if (was.rising && was.change > strikethreshold && change <= was.change) {
      const float volume = std::min(1.0f, was.change / loudeststrike);
      cues.push_back({Sound::thud, volume, panof(b, pondwidth), 1.0f});
    }
    was = {b.vx, b.vy, change, change > was.change};
  }
  for (int d : held) {
    if (d >= 0 && d < ducks && !holds(ear.held, d)) {
      cues.push_back({Sound::squeak, squeakvolume, panof(now[d], pondwidth), duckpitch(d)});
    }
  }
  ear.held = held;
  return cues;
}

}  // namespace pondfall
