#!/usr/bin/env bash
# Builds the game for 64-bit Windows into build/windows/ with Debian's mingw-w64: pondfall.exe
# and pondfall-replay.exe in bin/ beside SDL2.dll and duck.png; `cpack -G ZIP` there makes the
# zip. Warnings are errors.
#   scripts/winbuild.sh           build
#   scripts/winbuild.sh --test    build, then run every test under wine, in one wineserver kept
#                                 running for the tests and ended afterwards
set -euo pipefail
cd "$(dirname "$0")/.."
# The preset finds the dependencies in their own prefix only; where they are depends on their
# versions, so it takes the prefix from here.
PONDFALL_WINDOWS_DEPS=$(scripts/windeps.sh)
export PONDFALL_WINDOWS_DEPS

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)"
[ "${1-}" = "--test" ] || exit 0

# The tests that play the game in an X server take their helpers (closing the window, reading
# the screen) from the native release build.
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target closewindow shotpixels soundlevels

prefix=$PWD/build/windows/wine
tests/windows/startwine.sh "$prefix"
trap 'tests/windows/stopwine.sh "$prefix"' EXIT
# Every program on the display of wine's desktop, but those the tests in a real window start on
# their own X server.
DISPLAY=":$(head -n 1 "$prefix.display")"
export DISPLAY
ctest --preset windows -j "$(nproc)"
