// Whether the physics uses its SSE2 paths. They give the very bits of the scalar paths; building
// with PONDFALL_NO_SIMD compiles the scalar paths on x86 too, so that the code that other
// processors run is tested where the project is developed. MSVC says x64, where SSE2 is always
// there, by _M_X64 alone.
#pragma once

#if (defined(__SSE2__) || defined(_M_X64)) && !defined(PONDFALL_NO_SIMD)
#define PONDFALL_SSE2 1
#include <emmintrin.h>
#endif
