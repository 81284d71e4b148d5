#include "physics/vectorpath.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "physics/simd.h"

namespace pondfall {

VectorPath widestvectorpath() {
#if defined(PONDFALL_AVX2)
  // Also true only where the system saves the 256-bit registers.
  __builtin_cpu_init();  // a world may be made before the library's own start-up has run
  if (__builtin_cpu_supports("avx2")) return VectorPath::v256;
#endif
#if defined(PONDFALL_SSE2)
  return VectorPath::v128;
#else
  return VectorPath::scalar;
#endif
}

const char* vectorpathname(VectorPath path) {
  switch (path) {
    case VectorPath::scalar: return "scalar";
    case VectorPath::v128: return "128";
    case VectorPath::v256: return "256";
  }
  return "scalar";
}

VectorPath defaultvectorpath() {
#if defined(__EMSCRIPTEN__)
  // A WebAssembly module has no environment of its own: a page or node gives it none.
  const char* named = nullptr;
#else
  const char* named = std::getenv("PONDFALL_VECTORS");
#endif
  if (named) {
    for (VectorPath path : {VectorPath::scalar, VectorPath::v128, VectorPath::v256}) {
      if (std::strcmp(named, vectorpathname(path)) == 0) return usablevectorpath(path);
    }
  }
  return widestvectorpath();
}

VectorPath usablevectorpath(VectorPath wanted) { return std::min(wanted, widestvectorpath()); }

}  // namespace pondfall
