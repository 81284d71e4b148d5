// A fingerprint of a whole world, to see at a glance whether two runs have drifted apart.
// Reference: docs/physics.md.
#pragma once

#include <cstdint>

namespace pondfall {

struct World;

// FNV-1a over the bit patterns of every live point's physics state, every live constraint
// (its points' slots, rest length, elasticity) and every live segment, in table order, plus the
// three counts and maxdiameter. Two worlds built and stepped alike give the same value on every
// build; a single differing bit anywhere changes it. Every NaN counts as one and the same value,
// since which NaN an operation yields is not part of the model (compilers may order the operands
// of a sum differently).
std::uint64_t worldchecksum(const World& world);
std::uint64_t worldchecksum();  // the default world's

}  // namespace pondfall
