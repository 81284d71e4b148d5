#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test in four builds: g++ -O2, g++ -O0,
# clang++ with AddressSanitizer and UndefinedBehaviorSanitizer, and g++ -O2 with the physics'
# scalar paths (PONDFALL_NO_SIMD), which processors without SSE2 run. The same checksums in all
# four show that the simulation is bit-identical across compilers, optimisation levels and code
# paths; the release build also checks them on 64-bit ARM (qemu) and in WebAssembly (node).
# Warnings are errors in every build. Then each fuzzer runs for 20 seconds over its seeds.
# Last, the game is built for the web and tested in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
jobs=$(nproc)

build_and_test() {  # name, then cmake options
  local dir=build/$1; shift
  echo "== $dir"
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

# What installing and packaging make (the .deb, a project built against the installed
# libraries) is tested once, in the release build; so are the long tests, which take minutes
# in every build while the other builds check the same things on smaller ponds; so are the
# checks on other processors, whose builds take nothing from the host build's flags.
build_and_test release -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
  -DPONDFALL_TESTS=ON -DPONDFALL_PACKAGE_TESTS=ON -DPONDFALL_WERROR=ON -DPONDFALL_BROWSER_TESTS=OFF
build_and_test debug -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O0 -DCMAKE_CXX_COMPILER=g++ \
  -DPONDFALL_TESTS=ON -DPONDFALL_PACKAGE_TESTS=OFF -DPONDFALL_LONG_TESTS=OFF \
  -DPONDFALL_PROCESSOR_TESTS=OFF -DPONDFALL_WERROR=ON
build_and_test sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DPONDFALL_SANITIZE=ON -DPONDFALL_TESTS=ON -DPONDFALL_PACKAGE_TESTS=OFF -DPONDFALL_LONG_TESTS=OFF \
  -DPONDFALL_PROCESSOR_TESTS=OFF -DPONDFALL_WERROR=ON
build_and_test nosimd -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ -DPONDFALL_NO_SIMD=ON \
  -DPONDFALL_TESTS=ON -DPONDFALL_PACKAGE_TESTS=OFF -DPONDFALL_LONG_TESTS=OFF \
  -DPONDFALL_PROCESSOR_TESTS=OFF -DPONDFALL_WERROR=ON

echo "== build/fuzz"
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DPONDFALL_FUZZ=ON -DPONDFALL_TESTS=ON -DPONDFALL_WERROR=ON >/dev/null
cmake --build build/fuzz -j "$jobs" --target png_fuzzer scenario_fuzzer step_fuzzer
(cd build/fuzz && ctest --output-on-failure -j "$jobs" -L fuzz)

# The web build (its SDL2, libpng and zlib built once from Debian's sources, then kept in
# build/webdeps), then the browser tests, which the release build runs: they need its
# pondfall-replay to replay what the page recorded.
echo "== build/web"
scripts/webbuild.sh
scripts/browsertools.sh
cmake -S . -B build/release -DPONDFALL_BROWSER_TESTS=ON >/dev/null
(cd build/release && ctest --output-on-failure -L browser)
