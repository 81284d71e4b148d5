// The vector registers the fast step's hot loops run in. Every path makes the very operations of
// the scalar code, lane by lane (correctly rounded sums, differences, products, quotients and
// square roots, no fused multiply-add, in the scalar order), so every path gives the very same
// bits; a world chooses its path only for speed, or to compare the paths in a test.
// Reference: docs/physics.md.
#pragma once

namespace pondfall {

// scalar: one value at a time, as every processor runs it. v128: four floats at a time (SSE2 on
// x86, SIMD128 in WebAssembly). v256: eight at a time, where an x86-64 processor has AVX2.
enum class VectorPath { scalar, v128, v256 };

// The widest path that this build runs on this processor: looked up as the program runs, so one
// program runs everywhere and takes the widest registers each machine has.
VectorPath widestvectorpath();

// The path a new world takes: the widest, or the one that the environment variable
// PONDFALL_VECTORS names (scalar, 128 or 256), so that a test can run a whole program on one path.
// A WebAssembly build reads no environment.
VectorPath defaultvectorpath();

// What a world set to `wanted` runs on here: `wanted`, or the widest path there is when that is
// narrower.
VectorPath usablevectorpath(VectorPath wanted);

// "scalar", "128" or "256", as PONDFALL_VECTORS names them.
const char* vectorpathname(VectorPath path);

}  // namespace pondfall
