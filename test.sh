#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test in four builds: g++ -O2, g++ -O0,
# clang++ with AddressSanitizer and UndefinedBehaviorSanitizer, and g++ -O2 with the physics'
# scalar paths (PONDFALL_NO_SIMD), which processors without SSE2 run. The same checksums in all
# four show that the simulation is bit-identical across compilers, optimisation levels and code
# paths; the release build also checks them on 64-bit ARM (qemu) and in WebAssembly (node).
# The physics and its tests, worlds stepped on threads among them, run under ThreadSanitizer.
# Warnings are errors in every build. Then each fuzzer runs for 20 seconds over its seeds.
# Then the game is built for Windows and the whole suite runs under wine. Last, the game is
# built for the web and tested in headless Chromium and in Firefox ESR, and the npm package of
# the physics is built and tested in node, by TypeScript and in both browsers.
#
#   ./test.sh           all of the above
#   ./test.sh --quick   the quick check: only the sanitizer build, without the tests that need
#                       the network, an emulator, a browser or minutes of stepping
#
# Each build, its tests and its folder under build/ are a preset of CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)

build_and_test() {  # preset
  echo "== $1"
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
  ctest --preset "$1" -j "$jobs"
}

case "${1-}" in
  "") ;;
  --quick)
    scripts/setup.sh quick
    build_and_test quick
    exit 0 ;;
  *) echo "usage: ./test.sh [--quick]" >&2; exit 2 ;;
esac

scripts/setup.sh

# What installing and packaging make (the .deb, a project built against the installed
# libraries) is tested once, in the release build; so are the long tests, which take minutes
# in every build while the other builds check the same things on smaller ponds; so are the
# checks on other processors, whose builds take nothing from the host build's flags.
build_and_test release
build_and_test debug
build_and_test sanitize
build_and_test nosimd
build_and_test tsan
build_and_test fuzz

# The Windows build (its SDL2, libpng and GoogleTest built once, then kept in build/windeps),
# every test run under wine, the zip unpacked and played.
echo "== windows"
scripts/winbuild.sh --test

# The web build (its SDL2, libpng and zlib built once from Debian's sources, then kept in
# build/webdeps) and the npm package, then the browser and package tests, which the release
# build runs: they need its pondfall-replay to replay what the page recorded, and its native
# checksum programs to compare the package with.
echo "== web"
scripts/webbuild.sh
scripts/npmbuild.sh
scripts/browsertools.sh
cmake --preset release-browser >/dev/null
ctest --preset release-browser
