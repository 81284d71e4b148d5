// Fuzzes the game snapshot's decoder, the reader of the files `restore` takes. Refused bytes
// must give a one-line reason and leave the snapshot given untouched; accepted bytes must be
// the one encoding of what they decode to.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "game/gamesnapshot.h"

namespace {

[[noreturn]] void fault(const char* what, const std::string& detail = "") {
  std::fprintf(stderr, "game snapshot fuzzer: %s %s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pondfall;
  const std::span<const std::uint8_t> input(data, size);
  GameSnapshot decoded;
  decoded.duckcount = 42;  // a mark: a refusal must leave it
  std::string reason;
  if (!decodegame(input, decoded, reason)) {
    if (reason.empty() || reason.find('\n') != std::string::npos) fault("not a one-line reason:", reason);
    if (decoded.duckcount != 42 || !decoded.sprites.empty()) fault("a refusal changed the snapshot:", reason);
    return 0;
  }
  if (encodegame(decoded) != std::vector<std::uint8_t>(input.begin(), input.end())) {
    fault("accepted bytes that encode otherwise");
  }
  return 0;
}
