/*
 * Copies the running game into a plain snapshot and back, and turns such a snapshot into bytes and
 * back. gamefields and its helpers list the values once, in byte order: given a Writer they append
 * them, given a Reader they fetch and check them, so the two directions stay in step. Incoming
 * bytes go through decodegame to readgame, which takes the world first because later values are
 * checked against its tables. Nothing touches the running game until restoregame, which does no
 * checking of its own.
 */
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

// ---- The game's values, one list for writing and reading ----

// Every value of the game's part, in the order of its bytes, with what a reader must check of
// it: written by a Writer, read and checked by a Reader, both with the same calls. A call
// returns false once the Reader has refused something (a Writer never does).
template <class Io, class Sprite>
bool spritefields(Io& io, Sprite& s, int constraints) {
  // Nine values of 4 bytes each make the 36 bytes that gamefields gives as a sprite's size, so a
  // value added here must raise that number too. The constraint must be a slot of the world's
  // table: with 10 constraints, 0 to 9.
  return io.whole("a sprite's constraint", s.constraint, 0, constraints - 1) &&
         io.number("a sprite's rotation offset", s.rotationoffset) &&
         io.number("a sprite's alpha", s.alph) && io.whole(s.r) && io.whole(s.g) &&
         io.whole(s.b) && io.number("a sprite's x scale", s.sclx) &&
         io.number("a sprite's y scale", s.scly) && io.whole(s.blendmode);
}

template <class Io, class Hand>
bool handfields(Io& io, Hand& h, int points) {
  // The range starts at -1, so a hand that names no slot passes too: with 5 slots, -1 to 4 are
  // accepted.
  return io.whole("a hand's point", h.slot, -1, points - 1) &&
         io.number("a hand's x offset", h.offsetx) && io.number("a hand's y offset", h.offsety);
}

template <class Io, class Duck>
bool heardfields(Io& io, Duck& d) {
  // Four values make the 16 bytes gamefields gives for a heard duck; the flag takes a full 4 bytes
  // like the rest.
  return io.number("a heard duck's x velocity", d.vx) &&
         io.number("a heard duck's y velocity", d.vy) && io.number("a heard duck's change", d.change) &&
         io.flag(d.rising);
}

template <class Io, class Snapshot>
bool gamefields(Io& io, Snapshot& s) {
  // Both limits come from the world, so it must already be in `s` when a Reader gets here.
  const int points = s.world.slots;
  const int constraints = static_cast<int>(s.world.constraints.size());
  auto& play = s.play;
  // The && chain fixes the order of the bytes and stops at the first value refused, so the reason
  // names that one. Moving, adding or dropping a term changes the file format. With no constraints
  // the sprite count must be 0, so the empty range 0 to -1 is never put to a sprite.
  return io.whole("duckcount", s.duckcount, firstduckgroup, firstduckgroup + maxducks) &&
         io.whole("nomoreducks", s.nomoreducks, 0, 1) &&
         io.list("sprite", s.sprites, constraints, 36,
                 [&](auto& sprite) { return spritefields(io, sprite, constraints); }) &&
         io.whole("pond width", play.pond.width, minwidth, maxwidth) &&
         io.whole("pond height", play.pond.height, minheight, maxheight) && io.flag(play.pond.holds) &&
         io.whole("duck limit", play.ducklimit, 1, maxducks) &&
         io.all("hands", play.hands, [&](auto& hand) { return handfields(io, hand, points); }) &&
         io.flag(play.dropask.asked) && io.whole(play.dropask.x) && io.whole(play.dropask.y) &&
         io.list("heard duck", play.ear.ducks, maxducks, 16, [&](auto& duck) { return heardfields(io, duck); }) &&
         io.list("held duck", play.ear.held, std::tuple_size_v<Hands>, 4,
                 [&](auto& duck) { return io.whole("a held duck", duck, 0, maxducks - 1); });
}

// ---- Writing ----

struct Writer {
  // A reference, because encodegame also appends the world's bytes straight to the same vector
  // between two uses of the Writer.
  std::vector<std::uint8_t>& out;

  void u32(std::uint32_t v) {
    // Lowest byte first, whatever the machine's own order: 513 goes out as 1, 2, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
  }
  bool whole(int v) {
    u32(static_cast<std::uint32_t>(v));
    return true;
  }
  // The name and the range are there only so that one call fits both Writer and Reader; nothing is
  // checked on writing.
  bool whole(const char*, int v, int, int) { return whole(v); }
  bool number(const char*, float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    u32(bits);
    return true;
  }
  bool flag(bool v) { return whole(v ? 1 : 0); }
  template <class Items, class Each>
  bool all(const char*, Items& items, Each each) {
    whole(static_cast<int>(items.size()));
    for (auto& item : items) each(item);
    return true;
  }
  template <class Items, class Each>
  bool list(const char* what, Items& items, int, std::size_t, Each each) {
    // Fixed and variable lists have the same bytes, a count and then the items; only a Reader
    // treats them differently.
    return all(what, items, each);
  }
};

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
    // The visitor keeps its own copy of `where`, which is gone once check returns, but shares
    // `why`, so that the first reason found stays and later ones are ignored. Fields that are not
    // floats are passed over.
    return [&why, where](const char* name, const auto& v, FieldRole) {
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(v)>, float>) {
        if (why.empty() && !std::isfinite(v)) why = notfinite(where + name, v);
      }
    };
  };
  parameterfields(w.parameters, check(""));
  const auto each = [&](const auto& records, const char* kind, auto fields) {
    // Ends after the first record with a bad number. The index counts from 0, so the fourth point
    // is reported as "point 3's ...".
    for (std::size_t i = 0; i < records.size() && why.empty(); ++i) {
      fields(records[i], check(std::string(kind) + " " + std::to_string(i) + "'s "));
    }
  };
  each(w.points, "point", [](const auto& p, auto visit) { pointfields(p, visit); });
  each(w.constraints, "constraint", [](const auto& c, auto visit) { constraintfields(c, visit); });
  each(w.segments, "segment", [](const auto& g, auto visit) { segmentfields(g, visit); });
  return why;
}

// The bytes still to read; every read checks that they hold it, and what it reads.
struct Reader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
  std::string& reason;

  // Cannot wrap below zero, because `at` moves on only after a check that the bytes are there.
  std::size_t left() const { return bytes.size() - at; }
  bool fail(const std::string& why) {
    reason = why;
    return false;
  }
  bool u32(std::uint32_t& v) {
    if (left() < 4) return fail("cut short");
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    at += 4;
    return true;
  }
  bool whole(int& v) {
    std::uint32_t bits = 0;
    if (!u32(bits)) return false;
    // Negative numbers come back by wrapping: 4294967295 reads as -1, which is how Writer sent it.
    v = static_cast<int>(bits);
    return true;
  }
  bool whole(const char* what, int& v, int low, int high) {
    if (!whole(v)) return false;
    if (v >= low && v <= high) return true;
    return fail(std::string(what) + " " + std::to_string(v) + " is not " + std::to_string(low) +
                " to " + std::to_string(high));
  }
  // The game plays finite numbers only.
  bool number(const char* what, float& v) {
    std::uint32_t bits = 0;
    if (!u32(bits)) return false;
    std::memcpy(&v, &bits, sizeof v);
    return std::isfinite(v) || fail(notfinite(what, v));
  }
  bool flag(bool& v) {
    int n = 0;
    if (!whole(n)) return false;
    if (n != 0 && n != 1) return fail("a flag that is " + std::to_string(n) + ", not 0 or 1");
    v = n == 1;
    return true;
  }
  // A fixed number of items: the count written must be theirs.
  template <class Items, class Each>
  bool all(const char* what, Items& items, Each each) {
    int n = 0;
    if (!whole(n)) return false;
    if (n != static_cast<int>(items.size())) {
      return fail(std::to_string(n) + " " + what + ", not " + std::to_string(items.size()));
    }
    for (auto& item : items) {
      if (!each(item)) return false;
    }
    return true;
  }
  // A count of items `each` bytes long, at most `most`, that the bytes left can hold; checked
  // before anything is allocated for them.
  template <class Items, class Each>
  bool list(const char* what, Items& items, int most, std::size_t bytes, Each each) {
    int n = 0;
    if (!whole(n)) return false;
    if (n < 0 || n > most) {
      return fail(std::string(what) + " count " + std::to_string(n) + " is not 0 to " + std::to_string(most));
    }
    // `n` is within `most` by now, so the product stays small. Three sprites of 36 bytes need 108;
    // with 100 left they are refused before the resize.
    if (static_cast<std::size_t>(n) * bytes > left()) return fail("cut short");
    items.resize(static_cast<std::size_t>(n));
    for (auto& item : items) {
      if (!each(item)) return false;
    }
    return true;
  }
};

bool readgame(Reader& r, GameSnapshot& s) {
  std::uint32_t version = 0;
  for (std::uint8_t m : magic) {
    // The test for an empty rest comes first, so input shorter than the magic is refused with the
    // same reason instead of being read past its end.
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
  // The decoder sees only the world's own slice, so it cannot run on into the game's values; `at`
  // then skips exactly that length.
  if (!decodesnapshot(r.bytes.subspan(r.at, worldbytes), s.world, why)) return r.fail("its world: " + why);
  if (why = firstnotfinite(s.world); !why.empty()) return r.fail("its world: " + why);
  r.at += worldbytes;
  if (!gamefields(r, s)) return false;
  if (r.left() > 0) return r.fail(std::to_string(r.left()) + " bytes left over after the game");
  return true;
}

}  // namespace

// `into` may be used again, since its old sprites are dropped first. A sprite's constraint is kept
// as an index, because a pointer would mean nothing in a file or once the world is replaced.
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
  // Has to follow restoresnapshot, so that the run's method holds whatever that call does to it.
  stepmethod = method;
  // Sprites are rebuilt only after the world, because each looks up its constraint in the restored
  // table. The index is used unchecked: it must come from savegame or have passed gamefields.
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
  // Comes last, so that the history begins from the restored world and play.
  starthistory(game.history, *game.world, game.play);
}

std::vector<std::uint8_t> encodegame(const GameSnapshot& s) {
  std::vector<std::uint8_t> out(magic.begin(), magic.end());
  Writer w{out};
  w.u32(gamesnapshotversion);
  // Encoded into its own vector because its length has to be written before it. The length sits at
  // byte 8, the world starts at byte 12 and the game's values follow it.
  const std::vector<std::uint8_t> world = encodesnapshot(s.world);
  w.u32(static_cast<std::uint32_t>(world.size()));
  out.insert(out.end(), world.begin(), world.end());
  gamefields(w, s);
  return out;
}

bool decodegame(std::span<const std::uint8_t> bytes, GameSnapshot& out, std::string& reason) {
  // Filled apart from `out` and moved over only on success, so a refusal halfway through leaves
  // the caller's snapshot whole.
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
    // Both steps leave a bare reason in `error`, so the path is put in front once, here.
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
  // A short write does not return at once, because the file must still be closed. fclose stands
  // first in the || so that it runs either way, and its own result counts since buffered bytes may
  // only go out then. release() gives up ownership, so the file is not closed a second time.
  const bool all = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
  if (std::fclose(file.release()) != 0 || !all) {
    error = path + ": write failed (" + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

}  // namespace pondfall
