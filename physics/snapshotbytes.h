// A snapshot as bytes, to keep or send: the same bytes on every machine for the same snapshot
// (little-endian, floats by their bits, points by number), and a decoder that takes only bytes
// it could have made. The layout is in docs/physics.md.
// Reference: docs/physics.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "physics/snapshot.h"

namespace pondfall {

inline constexpr std::uint32_t snapshotversion = 1;

// The relaxation passes a snapshot may ask for: far more than any world needs (the game's is
// 10), yet few enough that a step of the fullest tables ends within a second.
inline constexpr int mostsnapshotiterations = 1000;

// The length of the longest bytes decodesnapshot can accept: every table full, with as many
// loose points as their constraints and segments can name. A program that takes bytes from
// outside can refuse longer ones before it copies them anywhere.
inline constexpr std::size_t longestsnapshot =
    100 + 96 * (std::size_t{verletcapacity} + 2 * (std::size_t{constraintcapacity} + polysegcapacity)) +
    20 * std::size_t{constraintcapacity} + 32 * std::size_t{polysegcapacity};

std::vector<std::uint8_t> encodesnapshot(const WorldSnapshot& snapshot);

// Fills `out` from bytes that encodesnapshot made. Bad bytes (cut short, another magic or
// version, iterations outside 0 to mostsnapshotiterations, counts past the tables' capacities,
// a point number that names no point, loose points out of the order a save gives them, bytes
// left over) are refused with a one-line reason and leave `out` as it was; nothing is allocated
// for counts the bytes cannot hold. A world whose iterations lie outside that range saves, but
// its bytes are refused.
bool decodesnapshot(std::span<const std::uint8_t> bytes, WorldSnapshot& out, std::string& reason);

}  // namespace pondfall
