#!/usr/bin/env bash
# Builds the npm package pondfall-physics into build/package/ (pondfall-physics.wasm, index.js,
# index.d.ts, package.json, README.md, LICENSE), then packs it there into
# pondfall-physics-VERSION.tgz, which `npm install` takes as it is. Warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh emscripten nodejs
# A node from elsewhere may bring its own npm, which Debian's npm package would conflict with.
command -v npm >/dev/null || scripts/setup.sh npm
source scripts/emscripten.sh

cmake --preset npm >/dev/null
cmake --build --preset npm -j "$(nproc)"
rm -f build/package/pondfall-physics-*.tgz
(cd build/package && npm pack --silent >/dev/null)
ls build/package/pondfall-physics-*.tgz
