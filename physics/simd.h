// Whether the physics uses its SSE2 paths. They give the very bits of the scalar paths; building
// with PONDFALL_NO_SIMD compiles the scalar paths on x86 too, so that the code that other
// processors run is tested where the project is developed.
#pragma once

#if defined(__SSE2__) && !defined(PONDFALL_NO_SIMD)
#define PONDFALL_SSE2 1
#include <emmintrin.h>
#endif
