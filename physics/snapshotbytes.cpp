/*
 * Turns a WorldSnapshot into a flat run of four-byte values and back. Both directions walk the
 * same field lists, with Put writing and Get reading, so the order of the fields is stated once.
 * Decoding checks the header first, then the counts against the capacities and the bytes left, and
 * only then makes room for objects and checks the point numbers they hold. It works on a snapshot
 * of its own and moves it to the caller's at the very end, so refused bytes leave the caller's
 * snapshot as it was.
 */
#include "physics/snapshotbytes.h"

#include <algorithm>

#include "physics/bitcopy.h"
#include "physics/snapshotfields.h"

namespace pondfall {

namespace {

constexpr std::uint8_t magic[4] = {'P', 'F', 'S', 'N'};
// Fields times four bytes. badcounts demands an exact length from these sizes, so they must change
// together with the field lists.
constexpr std::size_t pointbytes = 24 * 4;
constexpr std::size_t constraintbytes = 5 * 4;
constexpr std::size_t segmentbytes = 8 * 4;
// Magic, version, the parameters with the step method, and the four counts: 100 bytes.
constexpr std::size_t headerbytes = 4 + 4 + 19 * 4 + 4 * 4;
// The longest case has full tables, with each constraint and segment holding two loose points of
// its own.
static_assert(longestsnapshot == headerbytes + segmentbytes * polysegcapacity + constraintbytes * constraintcapacity +
                                     pointbytes * (verletcapacity + 2 * (constraintcapacity + polysegcapacity)));

class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
  void u32(std::uint32_t v) {
    // The lowest byte goes first whatever the processor's own order: 0x01020304 is written as 04
    // 03 02 01.
    for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<std::uint8_t>(v >> shift));
  }
  void i32(int v) { u32(bitcopy<std::uint32_t>(v)); }
  // Copies the bits rather than the value, so -0.0 and infinities come back exactly.
  void f32(float v) { u32(bitcopy<std::uint32_t>(v)); }

 private:
  std::vector<std::uint8_t>& out_;
};

// Reads four bytes at a time; the caller checks that they are there.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::size_t left() const { return bytes_.size() - at_; }
  std::uint32_t u32() {
    std::uint32_t v = 0;
    // Starts from the last of the four bytes, which is the highest: 04 03 02 01 gives 0x01020304
    // again.
    for (int k = 3; k >= 0; --k) v = v << 8 | bytes_[at_ + static_cast<std::size_t>(k)];
    at_ += 4;
    return v;
  }
  int i32() { return bitcopy<int>(u32()); }
  float f32() { return bitcopy<float>(u32()); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// A visitor for the field lists: the field's type picks the overload, and its name and role are
// ignored.
struct Put {
  Writer& w;
  void operator()(const char*, float v, FieldRole) const { w.f32(v); }
  void operator()(const char*, int v, FieldRole) const { w.i32(v); }
};

struct Get {
  Reader& r;
  void operator()(const char*, float& v, FieldRole) const { v = r.f32(); }
  void operator()(const char*, int& v, FieldRole) const { v = r.i32(); }
};

// Every field of a record is on its list, four bytes each: a field added to a record and not
// to the list stops the build here.
template <class Record, class Fields>
constexpr std::size_t listedbytes(Fields fields) {
  Record r{};
  std::size_t bytes = 0;
  // Adds up sizes without reading any value, so the sum can be formed at compile time.
  fields(r, [&bytes](const char*, auto& v, FieldRole) { bytes += sizeof v; });
  return bytes;
}
static_assert(listedbytes<PointValues>([](auto& r, auto v) { pointfields(r, v); }) == sizeof(PointValues));
static_assert(listedbytes<ConstraintValues>([](auto& r, auto v) { constraintfields(r, v); }) ==
              sizeof(ConstraintValues));
static_assert(listedbytes<SegmentValues>([](auto& r, auto v) { segmentfields(r, v); }) == sizeof(SegmentValues));
// The step method is written on its own, after the rest.
static_assert(listedbytes<WorldParameters>([](auto& r, auto v) { parameterfields(r, v); }) + 4 ==
              sizeof(WorldParameters));

struct Counts {
  std::uint32_t slots, loose, constraints, segments;
};

// Why the counts cannot be, or empty; checked before anything is allocated for them.
std::string badcounts(const Counts& n, std::size_t left) {
  // The capacity checks come first: they bound the counts before the sums below use them.
  if (n.slots > verletcapacity) return "more points than verlets holds (" + std::to_string(n.slots) + ")";
  if (n.constraints > constraintcapacity) {
    return "more constraints than constraints holds (" + std::to_string(n.constraints) + ")";
  }
  if (n.segments > polysegcapacity) return "more segments than polysegs holds (" + std::to_string(n.segments) + ")";
  // Each loose point is named by a constraint or a segment.
  if (n.loose > 2ull * (n.constraints + n.segments)) {
    return "more loose points (" + std::to_string(n.loose) + ") than constraints and segments name";
  }
  // Two live points and one constraint need 2 * 96 + 20 = 212 bytes. The match must be exact, and
  // the Reader, which checks no bounds itself, relies on it afterwards.
  const std::size_t need = (std::size_t{n.slots} + n.loose) * pointbytes +
                           std::size_t{n.constraints} * constraintbytes + std::size_t{n.segments} * segmentbytes;
  if (left < need) return "truncated: the objects need " + std::to_string(need) + " bytes, " + std::to_string(left) + " are left";
  if (left > need) return std::to_string(left - need) + " trailing bytes after the objects";
  return "";
}

// A loose point's number comes at its first mention, in the order a save gives them, so that
// every snapshot has one encoding; every loose point must be mentioned.
class NumberCheck {
 public:
  NumberCheck(int slots, int points) : next_(slots), points_(points) {}
  bool admits(int number) {
    // With 3 slots and 5 points, 0 to 2 are live. The first loose number must be 3; 4 before it is
    // refused, while a repeated 3 is admitted.
    if (number < 0 || number >= points_ || number > next_) return false;
    if (number == next_) ++next_;
    return true;
  }
  bool allmentioned() const { return next_ == points_; }

 private:
  int next_;
  int points_;
};

// Needs counts that badcounts has passed. Returns an empty string on success, else the reason,
// with s partly filled.
std::string readobjects(Reader& in, const Counts& n, WorldSnapshot& s) {
  s.slots = static_cast<int>(n.slots);
  s.points.resize(std::size_t{n.slots} + n.loose);
  s.constraints.resize(n.constraints);
  s.segments.resize(n.segments);
  const Get get{in};
  for (auto& p : s.points) pointfields(p, get);
  NumberCheck numbers(s.slots, static_cast<int>(s.points.size()));
  for (std::size_t i = 0; i < s.constraints.size(); ++i) {
    auto& c = s.constraints[i];
    constraintfields(c, get);
    // v1 is checked before v2, and constraints before segments, because a save numbers loose
    // points in that order.
    if (!numbers.admits(c.v1) || !numbers.admits(c.v2)) {
      return "constraint " + std::to_string(i) + " names no point of the snapshot";
    }
  }
  for (std::size_t i = 0; i < s.segments.size(); ++i) {
    auto& g = s.segments[i];
    segmentfields(g, get);
    if (!numbers.admits(g.v1) || !numbers.admits(g.v2)) {
      return "segment " + std::to_string(i) + " names no point of the snapshot";
    }
  }
  if (!numbers.allmentioned()) return "a loose point that no constraint or segment names";
  return "";
}

}  // namespace

// Checks nothing: slots must not exceed the number of points, or the loose count below wraps
// round.
std::vector<std::uint8_t> encodesnapshot(const WorldSnapshot& s) {
  std::vector<std::uint8_t> bytes(magic, magic + 4);
  // The 100 is the header's size, so the writes below need no further allocation.
  bytes.reserve(100 + s.points.size() * pointbytes + s.constraints.size() * constraintbytes +
                s.segments.size() * segmentbytes);
  Writer out(bytes);
  const Put put{out};
  out.u32(snapshotversion);
  parameterfields(s.parameters, put);
  // Written as 1 or 0 rather than as the enumerator's own value, so the format does not depend on
  // how the enum is numbered.
  out.u32(s.parameters.stepmethod == StepMethod::reference ? 1 : 0);
  out.u32(static_cast<std::uint32_t>(s.slots));
  out.u32(static_cast<std::uint32_t>(s.points.size() - static_cast<std::size_t>(s.slots)));
  out.u32(static_cast<std::uint32_t>(s.constraints.size()));
  out.u32(static_cast<std::uint32_t>(s.segments.size()));
  for (const auto& p : s.points) pointfields(p, put);
  for (const auto& c : s.constraints) constraintfields(c, put);
  for (const auto& g : s.segments) segmentfields(g, put);
  return bytes;
}

// On a refusal, returns false with the reason set; on success, reason is left alone.
bool decodesnapshot(std::span<const std::uint8_t> bytes, WorldSnapshot& out, std::string& reason) {
  const auto refuse = [&](std::string why) {
    reason = std::move(why);
    return false;
  };
  // Comes before the length check, so a short file of another kind is told apart from a truncated
  // snapshot. Under four bytes, it counts as truncated.
  if (bytes.size() >= 4 && !std::equal(magic, magic + 4, bytes.begin())) {
    return refuse("not a world snapshot (the first four bytes are not PFSN)");
  }
  if (bytes.size() < headerbytes) {
    return refuse("truncated: " + std::to_string(bytes.size()) + " bytes, the header alone takes " +
                  std::to_string(headerbytes));
  }
  // The length check above covers the header reads from here to the counts.
  Reader in(bytes.subspan(4));
  const std::uint32_t version = in.u32();
  if (version != snapshotversion) {
    return refuse("version " + std::to_string(version) + ", this build reads version " +
                  std::to_string(snapshotversion));
  }
  WorldSnapshot s;
  const Get get{in};
  parameterfields(s.parameters, get);
  if (s.parameters.iterations < 0 || s.parameters.iterations > mostsnapshotiterations) {
    return refuse("iterations " + std::to_string(s.parameters.iterations) + " is not 0 to " +
                  std::to_string(mostsnapshotiterations));
  }
  const std::uint32_t method = in.u32();
  if (method > 1) return refuse("step method " + std::to_string(method) + " is neither 0 (fast) nor 1 (reference)");
  s.parameters.stepmethod = method == 1 ? StepMethod::reference : StepMethod::fast;
  Counts n{};
  // The same order in which encodesnapshot writes them.
  n.slots = in.u32();
  n.loose = in.u32();
  n.constraints = in.u32();
  n.segments = in.u32();
  // Must pass before readobjects, which sizes its vectors by these counts.
  if (std::string why = badcounts(n, in.left()); !why.empty()) return refuse(std::move(why));
  if (std::string why = readobjects(in, n, s); !why.empty()) return refuse(std::move(why));
  out = std::move(s);
  return true;
}

}  // namespace pondfall
