#!/usr/bin/env bash
# Builds the game for a web page into build/web/: index.html, pondfall.js, pondfall.wasm and
# duck.png, a folder that any static web server can serve as it is. Warnings are errors.
# CMake options given are passed on (bench/webspeed.sh adds the step timer with
# -DPONDFALL_BENCH=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
prefix=$(scripts/webdeps.sh)
source scripts/emscripten.sh

# The dependencies are found in their own prefix only, never among the machine's libraries.
emcmake cmake -S . -B build/webgame -DCMAKE_BUILD_TYPE=Release -DPONDFALL_PROGRAMS=OFF \
  -DPONDFALL_PRESENTATION=ON \
  -DPONDFALL_INSTALL=OFF -DPONDFALL_WERROR=ON -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DPONDFALL_WEB_SITE="$PWD/build/web" -DPONDFALL_BENCH=OFF \
  "$@" >/dev/null
cmake --build build/webgame -j "$(nproc)"
