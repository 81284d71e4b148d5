#!/usr/bin/env bash
# The web build's speed figures (docs/web.md): one step of the 25-duck and 880-duck benchmark
# worlds natively and as WebAssembly under node, with their ratio; then the game's frames per
# second in a page in headless Chromium with 25, 400 and 888 ducks (bench/webspeed.js).
# Not a test: it measures, it never fails; run it on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/webbuild.sh -DPONDFALL_BENCH=ON
scripts/browsertools.sh
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DPONDFALL_BENCH=ON >/dev/null
cmake --build build/bench -j "$jobs" --target pondfall-steptime >/dev/null

echo "one step, microseconds (the fastest of seven rounds)"
native=$(build/bench/bin/pondfall-steptime)
wasm=$(node build/webgame/bin/pondfall-steptime.js)
join <(echo "$native") <(echo "$wasm") |
  awk '{ printf "%-24s %6d points  native %9.1f  WebAssembly %9.1f  %.2f x\n", $1, $2, $3, $5, $5 / $3 }'

NODE_PATH=$PWD/build/npm/node_modules node bench/webspeed.js "$@"
