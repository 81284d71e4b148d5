// Which vector paths the physics can be built with. They give the very bits of the scalar paths;
// building with PONDFALL_NO_SIMD compiles the scalar paths alone on x86 too, so that the code that
// other processors run is tested where the project is developed. MSVC says x64, where SSE2 is
// always there, by _M_X64 alone.
//
// The 256-bit paths are compiled for AVX2 function by function (PONDFALL_AVX2_FUNCTION), not for
// the whole program, and run only where the processor has it (physics/vectorpath.h): one program
// runs on every x86-64 processor. WebAssembly's SIMD128 takes the SSE2 paths, translated.
#pragma once

#if (defined(__SSE2__) || defined(_M_X64)) && !defined(PONDFALL_NO_SIMD)
#define PONDFALL_SSE2 1
#include <emmintrin.h>
#endif

#if defined(PONDFALL_SSE2) && defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#define PONDFALL_AVX2 1
#include <immintrin.h>
// Compiled for AVX2, and always inlined into its caller, which is compiled for AVX2 too: a 256-bit
// value then never crosses a call, where mingw-w64 would pass it on a stack it does not align to
// 32 bytes.
#define PONDFALL_AVX2_FUNCTION __attribute__((target("avx2")))
#define PONDFALL_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline
#endif
