// What the package's WebAssembly exports to its JavaScript (npm/index.js): one world behind each
// handle, with the room its answers are passed back in. The JavaScript checks every argument
// first (a slot that is live, a table with room, an integer in range), so nothing here can be
// asked to reach past a table or to throw.
#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "physics/bitcopy.h"
#include "physics/physics.h"

namespace {

using namespace pondfall;

// One JavaScript World.
struct Handle {
  World world;
  WorldSnapshot snapshot;            // reused by every save, so saving again allocates little
  std::vector<std::uint8_t> bytes;   // a snapshot's bytes, on their way out or in
  std::string reason;                // why the latest restore was refused
  std::vector<float> positions;      // x, y of every live point, in slot order
  std::array<std::uint32_t, 24> point{};  // one point's fields, in the snapshot's order
  std::array<char, 16> checksum{};   // hex digits, no terminator
};

enum TableKind { pointtable, constrainttable, segmenttable };

// The world parameters a program sets, in the order of their list: the values a step reads but
// never writes (the wall-contact values, which it writes, are left out).
template <class Use>
void withparameter(World& world, int which, Use&& use) {
  int at = 0;
  parameterfields(world, [&](const char*, auto& field, FieldRole role) {
    if (role == FieldRole::body && at++ == which) use(field);
  });
}

Verlet& pointat(Handle* h, int slot) { return *h->world.verlets[slot]; }

// The slot whose object a swap-removal of `slot` moves into it, or -1 when it was the last.
int movedinto(int slot, int count) { return slot == count - 1 ? -1 : count - 1; }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE Handle* makeworld() { return new Handle; }
EMSCRIPTEN_KEEPALIVE void freeworld(Handle* h) { delete h; }

EMSCRIPTEN_KEEPALIVE int capacity(int table) {
  if (table == pointtable) return verletcapacity;
  return table == constrainttable ? constraintcapacity : polysegcapacity;
}

EMSCRIPTEN_KEEPALIVE int count(Handle* h, int table) {
  if (table == pointtable) return h->world.verlets.count();
  return table == constrainttable ? h->world.constraints.count() : h->world.polysegs.count();
}

// Doubles carry every float and every int exactly; a float parameter is rounded to the nearest
// float here, as the JavaScript's own conversion to a float argument rounds.
EMSCRIPTEN_KEEPALIVE double parameter(Handle* h, int which) {
  double value = 0.0;
  withparameter(h->world, which, [&](auto& field) { value = field; });
  return value;
}

EMSCRIPTEN_KEEPALIVE void setparameter(Handle* h, int which, double value) {
  withparameter(h->world, which, [&](auto& field) { field = static_cast<std::remove_reference_t<decltype(field)>>(value); });
}

// A snapshot keeps 0 to this many relaxation passes; the package's worlds take no others, so
// that every world it makes saves to bytes that it restores.
EMSCRIPTEN_KEEPALIVE int mostiterations() { return mostsnapshotiterations; }

EMSCRIPTEN_KEEPALIVE int stepmethod(Handle* h) { return h->world.stepmethod == StepMethod::reference ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void setstepmethod(Handle* h, int reference) {
  h->world.stepmethod = reference ? StepMethod::reference : StepMethod::fast;
}

EMSCRIPTEN_KEEPALIVE int addpoint(Handle* h, float x, float y, float radius, float mass, int id, int active,
                                  float vx, float vy, float friction) {
  return Verlet::Create(h->world, x, y, radius, mass, id, active, vx, vy, friction)->index;
}

EMSCRIPTEN_KEEPALIVE int addconstraint(Handle* h, int a, int b, float elasticity, float length) {
  const auto& points = h->world.verlets;
  return Constraint::Create(h->world, points[a], points[b], elasticity, length)->index;
}

EMSCRIPTEN_KEEPALIVE int addsegment(Handle* h, float x1, float y1, float x2, float y2, float friction) {
  return Polyseg::Create(h->world, x1, y1, x2, y2, friction)->index;
}

EMSCRIPTEN_KEEPALIVE int removepoint(Handle* h, int slot) {
  const int moved = movedinto(slot, h->world.verlets.count());
  pointat(h, slot).remove();
  return moved;
}

EMSCRIPTEN_KEEPALIVE int removeconstraint(Handle* h, int slot) {
  const int moved = movedinto(slot, h->world.constraints.count());
  h->world.constraints[slot]->remove();
  return moved;
}

EMSCRIPTEN_KEEPALIVE int removesegment(Handle* h, int slot) {
  const int moved = movedinto(slot, h->world.polysegs.count());
  h->world.polysegs[slot]->remove();
  return moved;
}

EMSCRIPTEN_KEEPALIVE void step(Handle* h, int n) { stepworld(h->world, n); }

EMSCRIPTEN_KEEPALIVE const float* positions(Handle* h) {
  const auto& points = h->world.verlets;
  h->positions.resize(2 * static_cast<std::size_t>(points.count()));
  for (int i = 0; i < points.count(); ++i) {
    h->positions[2 * static_cast<std::size_t>(i)] = points[i]->X;
    h->positions[2 * static_cast<std::size_t>(i) + 1] = points[i]->Y;
  }
  return h->positions.data();
}

EMSCRIPTEN_KEEPALIVE const std::uint32_t* point(Handle* h, int slot) {
  std::size_t at = 0;
  pointfields(pointat(h, slot), [&](const char*, auto field, FieldRole) { h->point[at++] = bitcopy<std::uint32_t>(field); });
  return h->point.data();
}

EMSCRIPTEN_KEEPALIVE void setposition(Handle* h, int slot, float x, float y) {
  pointat(h, slot).X = x;
  pointat(h, slot).Y = y;
}
EMSCRIPTEN_KEEPALIVE void setvelocity(Handle* h, int slot, float vx, float vy) { pointat(h, slot).setvelocity(vx, vy); }
EMSCRIPTEN_KEEPALIVE void setmass(Handle* h, int slot, float mass) { pointat(h, slot).setmass(mass); }
EMSCRIPTEN_KEEPALIVE void setradius(Handle* h, int slot, float radius) { pointat(h, slot).setradius(radius); }
EMSCRIPTEN_KEEPALIVE void setfriction(Handle* h, int slot, float friction) { pointat(h, slot).setfriction(friction); }
EMSCRIPTEN_KEEPALIVE void setactive(Handle* h, int slot, int active) {
  active ? pointat(h, slot).activate() : pointat(h, slot).deactivate();
}
EMSCRIPTEN_KEEPALIVE void setghost(Handle* h, int slot, int ghost) {
  ghost ? pointat(h, slot).setghost() : pointat(h, slot).unghost();
}

// Made here, so that no 64-bit integer crosses into JavaScript.
EMSCRIPTEN_KEEPALIVE const char* checksum(Handle* h) {
  constexpr char digits[] = "0123456789abcdef";
  std::uint64_t sum = worldchecksum(h->world);
  for (int i = 15; i >= 0; --i, sum >>= 4) h->checksum[static_cast<std::size_t>(i)] = digits[sum & 15];
  return h->checksum.data();
}

// Saves and encodes the world; the bytes are then at snapshotbytes(h).
EMSCRIPTEN_KEEPALIVE int snapshot(Handle* h) {
  savesnapshot(h->world, h->snapshot);
  h->bytes = encodesnapshot(h->snapshot);
  return static_cast<int>(h->bytes.size());
}

EMSCRIPTEN_KEEPALIVE int longest() { return static_cast<int>(longestsnapshot); }

// Room for `length` bytes to restore, at most longestsnapshot: the JavaScript copies them there.
EMSCRIPTEN_KEEPALIVE std::uint8_t* snapshotroom(Handle* h, int length) {
  h->bytes.resize(static_cast<std::size_t>(length));
  return h->bytes.data();
}

EMSCRIPTEN_KEEPALIVE std::uint8_t* snapshotbytes(Handle* h) { return h->bytes.data(); }

// Restores the bytes in the room; a refusal leaves the world as it was, with its reason kept.
EMSCRIPTEN_KEEPALIVE int restore(Handle* h) {
  WorldSnapshot decoded;
  if (!decodesnapshot(h->bytes, decoded, h->reason)) return 0;
  restoresnapshot(h->world, decoded);
  return 1;
}

EMSCRIPTEN_KEEPALIVE const char* reason(Handle* h) { return h->reason.c_str(); }

}  // extern "C"
