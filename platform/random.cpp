// The seedable random generator: the standard Mersenne twister, the same sequence everywhere
// for a given seed.
#include "platform/window.h"

#include <random>

namespace pondfall {

namespace {

std::mt19937 generator;

}  // namespace

void seedrandom(std::uint32_t seed) { generator.seed(seed); }

std::uint32_t randomnumber() { return static_cast<std::uint32_t>(generator()); }

}  // namespace pondfall
