#!/usr/bin/env bash
# The web build's speed figures (docs/web.md): one step of the 25-duck and 880-duck benchmark
# worlds natively and as WebAssembly under node, with their ratio; then the game's frames per
# second in a page in headless Chromium with 25, 400 and 888 ducks (bench/webspeed.js).
# Not a test: it measures, it never fails; run it on a quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/webbuild.sh web-bench
scripts/browsertools.sh
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$jobs" >/dev/null

# Native and WebAssembly in turn, five times each, the fastest of all their rounds kept: the two
# are measured in the same minutes, through the same disturbances.
echo "one step, microseconds (the fastest round of five runs each, taken in turn)"
for run in 1 2 3 4 5; do
  build/bench/bin/pondfall-steptime | sed 's/^/native /'
  node build/webgame/bin/pondfall-steptime.js | sed 's/^/wasm /'
done | awk '
  { key = $2; points[key] = $3; if (!(($1, key) in best) || $4 < best[$1, key]) best[$1, key] = $4 }
  END { for (key in points) printf "%-24s %6d points  native %9.1f  WebAssembly %9.1f  %.2f x\n",
                                   key, points[key], best["native", key], best["wasm", key],
                                   best["wasm", key] / best["native", key] }'

NODE_PATH=$PWD/build/npm/node_modules node bench/webspeed.js "$@"
