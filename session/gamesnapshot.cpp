#include "session/gamesnapshot.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>

#include "session/options.h"
#include "physics/constraint.h"
#include "physics/snapshotbytes.h"
#include "physics/snapshotfields.h"
#include "platform/file.h"
#include "presentation/sprites.h"

namespace pondfall {

namespace {

constexpr std::array<std::uint8_t, 4> magic{'P', 'F', 'G', 'M'};
// The world's snapshot bytes of the fullest tables come to under 5 MiB.
constexpr std::size_t mostfilebytes = 8u << 20;

// ---- Writing ----

void put(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}
void put(std::vector<std::uint8_t>& out, int v) { put(out, static_cast<std::uint32_t>(v)); }
void put(std::vector<std::uint8_t>& out, float v) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  put(out, bits);
}
void put(std::vector<std::uint8_t>& out, bool v) { put(out, v ? 1 : 0); }

void putplay(std::vector<std::uint8_t>& out, const Play& play) {
  put(out, play.pond.width);
  put(out, play.pond.height);
  put(out, play.pond.holds);
  put(out, play.ducklimit);
  put(out, static_cast<int>(play.hands.size()));
  for (const Hand& h : play.hands) {
    put(out, h.slot);
    put(out, h.offsetx);
    put(out, h.offsety);
  }
  put(out, play.dropask.asked);
  put(out, play.dropask.x);
  put(out, play.dropask.y);
  put(out, static_cast<int>(play.ear.ducks.size()));
  for (const Ear::Duck& d : play.ear.ducks) {
    put(out, d.vx);
    put(out, d.vy);
    put(out, d.change);
    put(out, d.rising);
  }
  put(out, static_cast<int>(play.ear.held.size()));
  for (int duck : play.ear.held) put(out, duck);
}

// ---- Reading ----

std::string notfinite(const std::string& what, float v) {
  return what + " is " + std::to_string(v) + ", not a finite number";
}

// The world's first number that is not finite, named, or empty. The physics keeps such numbers
// as they are; the game cannot play them: a point without a number for its place stays frozen
// where the world box puts it, and a frame with one never looks like the frame before.
std::string firstnotfinite(const WorldSnapshot& w) {
  std::string why;
  const auto check = [&why](std::string where) {
    return [&why, where](const char* name, const auto& v, FieldRole) {
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(v)>, float>) {
        if (why.empty() && !std::isfinite(v)) why = notfinite(where + name, v);
      }
    };
  };
  parameterfields(w.parameters, check(""));
  const auto each = [&](const auto& records, const char* kind, auto fields) {
    for (std::size_t i = 0; i < records.size() && why.empty(); ++i) {
      fields(records[i], check(std::string(kind) + " " + std::to_string(i) + "'s "));
    }
  };
  each(w.points, "point", [](const auto& p, auto visit) { pointfields(p, visit); });
  each(w.constraints, "constraint", [](const auto& c, auto visit) { constraintfields(c, visit); });
  each(w.segments, "segment", [](const auto& g, auto visit) { segmentfields(g, visit); });
  return why;
}

// The bytes still to read; every read checks that they hold it.
struct Reader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
  std::string& reason;

  std::size_t left() const { return bytes.size() - at; }
  bool u32(std::uint32_t& v) {
    if (left() < 4) return fail("cut short");
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    at += 4;
    return true;
  }
  bool i32(int& v) {
    std::uint32_t bits = 0;
    if (!u32(bits)) return false;
    v = static_cast<int>(bits);
    return true;
  }
  // The game plays finite numbers only.
  bool f32(float& v, const char* what) {
    std::uint32_t bits = 0;
    if (!u32(bits)) return false;
    std::memcpy(&v, &bits, sizeof v);
    return std::isfinite(v) || fail(notfinite(what, v));
  }
  bool flag(bool& v) {
    int n = 0;
    if (!i32(n)) return false;
    if (n != 0 && n != 1) return fail("a flag that is " + std::to_string(n) + ", not 0 or 1");
    v = n == 1;
    return true;
  }
  // A count of items `each` bytes long, at most `most`, that the bytes left can hold.
  bool count(int& n, int most, std::size_t each, const char* what) {
    if (!i32(n)) return false;
    if (n < 0 || n > most) return fail(std::string(what) + " count " + std::to_string(n) + " is not 0 to " + std::to_string(most));
    if (static_cast<std::size_t>(n) * each > left()) return fail("cut short");
    return true;
  }
  bool within(int v, int low, int high, const char* what) {
    if (v >= low && v <= high) return true;
    return fail(std::string(what) + " " + std::to_string(v) + " is not " + std::to_string(low) +
                " to " + std::to_string(high));
  }
  bool fail(const std::string& why) {
    reason = why;
    return false;
  }
};

bool readpond(Reader& r, Play& play) {
  return r.i32(play.pond.width) && r.within(play.pond.width, minwidth, maxwidth, "pond width") &&
         r.i32(play.pond.height) && r.within(play.pond.height, minheight, maxheight, "pond height") &&
         r.flag(play.pond.holds) && r.i32(play.ducklimit) &&
         r.within(play.ducklimit, 1, maxducks, "duck limit");
}

bool readhands(Reader& r, Play& play, int points) {
  int hands = 0;
  if (!r.i32(hands)) return false;
  if (hands != static_cast<int>(play.hands.size())) {
    return r.fail(std::to_string(hands) + " hands, not " + std::to_string(play.hands.size()));
  }
  for (Hand& h : play.hands) {
    if (!r.i32(h.slot) || !r.within(h.slot, -1, points - 1, "a hand's point") ||
        !r.f32(h.offsetx, "a hand's x offset") || !r.f32(h.offsety, "a hand's y offset")) {
      return false;
    }
  }
  return r.flag(play.dropask.asked) && r.i32(play.dropask.x) && r.i32(play.dropask.y);
}

bool readear(Reader& r, Ear& ear) {
  int ducks = 0;
  if (!r.count(ducks, maxducks, 16, "heard duck")) return false;
  ear.ducks.resize(static_cast<std::size_t>(ducks));
  for (Ear::Duck& d : ear.ducks) {
    if (!r.f32(d.vx, "a heard duck's x velocity") || !r.f32(d.vy, "a heard duck's y velocity") ||
        !r.f32(d.change, "a heard duck's change") || !r.flag(d.rising)) {
      return false;
    }
  }
  int held = 0;
  if (!r.count(held, std::tuple_size_v<Hands>, 4, "held duck")) return false;
  ear.held.resize(static_cast<std::size_t>(held));
  for (int& duck : ear.held) {
    if (!r.i32(duck) || !r.within(duck, 0, maxducks - 1, "a held duck")) return false;
  }
  return true;
}

bool readsprites(Reader& r, std::vector<SpriteValues>& sprites, int constraints) {
  int count = 0;
  if (!r.count(count, constraints, 36, "sprite")) return false;
  sprites.resize(static_cast<std::size_t>(count));
  for (SpriteValues& s : sprites) {
    if (!r.i32(s.constraint) || !r.within(s.constraint, 0, constraints - 1, "a sprite's constraint") ||
        !r.f32(s.rotationoffset, "a sprite's rotation offset") || !r.f32(s.alph, "a sprite's alpha") ||
        !r.i32(s.r) || !r.i32(s.g) || !r.i32(s.b) || !r.f32(s.sclx, "a sprite's x scale") ||
        !r.f32(s.scly, "a sprite's y scale") || !r.i32(s.blendmode)) {
      return false;
    }
  }
  return true;
}

bool readgame(Reader& r, GameSnapshot& s) {
  std::uint32_t version = 0;
  for (std::uint8_t m : magic) {
    if (r.left() == 0 || r.bytes[r.at++] != m) return r.fail("not a game snapshot (it does not start with PFGM)");
  }
  if (!r.u32(version)) return false;
  if (version != gamesnapshotversion) {
    return r.fail("game snapshot version " + std::to_string(version) + ", not " +
                  std::to_string(gamesnapshotversion));
  }
  std::uint32_t worldbytes = 0;
  if (!r.u32(worldbytes)) return false;
  if (worldbytes > r.left()) return r.fail("cut short");
  std::string why;
  if (!decodesnapshot(r.bytes.subspan(r.at, worldbytes), s.world, why)) return r.fail("its world: " + why);
  if (why = firstnotfinite(s.world); !why.empty()) return r.fail("its world: " + why);
  r.at += worldbytes;
  const int points = s.world.slots;
  const int constraints = static_cast<int>(s.world.constraints.size());
  if (!r.i32(s.duckcount) || !r.within(s.duckcount, firstduckgroup, firstduckgroup + maxducks, "duckcount") ||
      !r.i32(s.nomoreducks) || !r.within(s.nomoreducks, 0, 1, "nomoreducks") ||
      !readsprites(r, s.sprites, constraints) || !readpond(r, s.play) ||
      !readhands(r, s.play, points) || !readear(r, s.play.ear)) {
    return false;
  }
  if (r.left() > 0) return r.fail(std::to_string(r.left()) + " bytes left over after the game");
  return true;
}

}  // namespace

void savegame(GameSnapshot& into, const Play& play) {
  savesnapshot(into.world);
  into.sprites.clear();
  for (const auto& s : physicsimages) {
    into.sprites.push_back({s->c->index, s->rotationoffset, s->alph, s->r, s->g, s->b, s->sclx,
                            s->scly, s->blendmode});
  }
  into.duckcount = duckcount;
  into.nomoreducks = nomoreducks;
  into.play = play;
}

void restoregame(const GameSnapshot& from, Game& game) {
  const StepMethod method = stepmethod;  // the run's choice: both give the same worlds
  restoresnapshot(from.world);
  stepmethod = method;
  physicsimages.clear();
  for (const SpriteValues& v : from.sprites) {
    auto s = std::make_shared<PhysicsImage>();
    s->c = constraints[v.constraint];
    s->image = duckimage;
    s->rotationoffset = v.rotationoffset;
    s->alph = v.alph;
    s->r = v.r;
    s->g = v.g;
    s->b = v.b;
    s->sclx = v.sclx;
    s->scly = v.scly;
    s->blendmode = v.blendmode;
    physicsimages.push_back(std::move(s));
  }
  duckcount = from.duckcount;
  nomoreducks = from.nomoreducks;
  game.play = from.play;
  starthistory(game.history, *game.world, game.play);
}

std::vector<std::uint8_t> encodegame(const GameSnapshot& s) {
  std::vector<std::uint8_t> out(magic.begin(), magic.end());
  put(out, gamesnapshotversion);
  const std::vector<std::uint8_t> world = encodesnapshot(s.world);
  put(out, static_cast<std::uint32_t>(world.size()));
  out.insert(out.end(), world.begin(), world.end());
  put(out, s.duckcount);
  put(out, s.nomoreducks);
  put(out, static_cast<int>(s.sprites.size()));
  for (const SpriteValues& v : s.sprites) {
    put(out, v.constraint);
    put(out, v.rotationoffset);
    put(out, v.alph);
    put(out, v.r);
    put(out, v.g);
    put(out, v.b);
    put(out, v.sclx);
    put(out, v.scly);
    put(out, v.blendmode);
  }
  putplay(out, s.play);
  return out;
}

bool decodegame(std::span<const std::uint8_t> bytes, GameSnapshot& out, std::string& reason) {
  GameSnapshot s;
  Reader r{bytes, 0, reason};
  if (!readgame(r, s)) return false;
  out = std::move(s);
  return true;
}

bool readgamefile(const std::string& path, GameSnapshot& out, std::string& error) {
  std::string bytes;
  if (!readwholefile(path, Readable::regularorpipe, mostfilebytes, bytes, error) ||
      !decodegame({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool writegamefile(const std::string& path, const GameSnapshot& snapshot, std::string& error) {
  const std::vector<std::uint8_t> bytes = encodegame(snapshot);
  OpenFile file = openforwriting(path, error);
  if (!file) {
    error = path + ": cannot open for writing (" + error + ")";
    return false;
  }
  const bool all = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  if (std::fclose(file.release()) != 0 || !all) {
    error = path + ": write failed (" + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

}  // namespace pondfall
