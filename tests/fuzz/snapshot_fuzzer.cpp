// Fuzzes the snapshot decoder. Refused bytes must give a one-line reason and leave the snapshot
// given untouched. Accepted bytes must keep the decoder's promises (counts, ranges, point
// numbers) and be the one encoding of what they decode to; restored and saved again they must
// give the same bytes; stepped, the world must save and decode again; and restored into the
// stepped world and stepped again, it must reach the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "physics/physics.h"

namespace {

using namespace pondfall;
using Bytes = std::vector<std::uint8_t>;

[[noreturn]] void fault(const char* what, const std::string& detail = "") {
  std::fprintf(stderr, "snapshot fuzzer: %s %s\n", what, detail.c_str());
  std::abort();
}

Bytes savedbytes() {
  WorldSnapshot s;
  savesnapshot(s);
  return encodesnapshot(s);
}

// The steps to take: few, and none where a step would take long (many relaxation passes over
// many constraints, or all pairs of many points), which is the step fuzzer's ground.
int stepsfor(const WorldSnapshot& s) {
  const long long passes = static_cast<long long>(s.parameters.iterations) *
                           static_cast<long long>(s.constraints.size());
  if (passes > 100000 || s.points.size() > 2000) return 0;
  return 1 + static_cast<int>(s.points.size() % 3);
}

// What the decoder promises of every snapshot it accepts, whether or not it is stepped: counts
// within the tables, passes within their range, and point numbers that name points.
void checkpromises(const WorldSnapshot& s) {
  const auto points = static_cast<int>(s.points.size());
  if (s.slots < 0 || s.slots > verletcapacity || s.slots > points) fault("a live count past its points");
  if (s.constraints.size() > static_cast<std::size_t>(constraintcapacity) ||
      s.segments.size() > static_cast<std::size_t>(polysegcapacity)) {
    fault("a count past its table");
  }
  if (s.parameters.iterations < 0 || s.parameters.iterations > mostsnapshotiterations) {
    fault("iterations out of range:", std::to_string(s.parameters.iterations));
  }
  const auto names = [points](int number) { return number >= 0 && number < points; };
  for (const ConstraintValues& c : s.constraints) {
    if (!names(c.v1) || !names(c.v2)) fault("a constraint on no point");
  }
  for (const SegmentValues& g : s.segments) {
    if (!names(g.v1) || !names(g.v2)) fault("a segment on no point");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> input(data, size);
  const Bytes bytes(input.begin(), input.end());
  WorldSnapshot decoded;
  decoded.slots = 7;  // a mark: a refusal must leave it
  std::string reason;
  if (!decodesnapshot(input, decoded, reason)) {
    if (reason.empty() || reason.find('\n') != std::string::npos) fault("not a one-line reason:", reason);
    if (decoded.slots != 7 || !decoded.points.empty()) fault("a refusal changed the snapshot:", reason);
    return 0;
  }
  checkpromises(decoded);
  if (encodesnapshot(decoded) != bytes) fault("accepted bytes that encode otherwise");
  resetworld();
  restoresnapshot(decoded);
  if (savedbytes() != bytes) fault("restored and saved again, the world gives other bytes");

  const int steps = stepsfor(decoded);
  stepworld(steps);
  const Bytes after = savedbytes();
  WorldSnapshot stepped;
  if (!decodesnapshot(after, stepped, reason)) fault("a saved world is refused:", reason);
  // Into the stepped world, with its own objects and whatever the step kept of it.
  restoresnapshot(decoded);
  stepworld(steps);
  if (savedbytes() != after) fault("restored and stepped again, the world differs");
  resetworld();
  return 0;
}
