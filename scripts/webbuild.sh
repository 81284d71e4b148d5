#!/usr/bin/env bash
# Builds the game for a web page into build/web/: index.html, pondfall.js, pondfall.wasm and
# duck.png, a folder that any static web server can serve as it is. Warnings are errors.
#   scripts/webbuild.sh [PRESET]    the preset web by default; bench/webspeed.sh asks for
#                                   web-bench, which adds the step timer
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-web}
# The preset finds the dependencies in their own prefix only, never among the machine's
# libraries; where they are depends on their versions, so it takes the prefix from here.
PONDFALL_WEB_DEPS=$(scripts/webdeps.sh)
export PONDFALL_WEB_DEPS
source scripts/emscripten.sh

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
