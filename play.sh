#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DPONDFALL_TESTS=OFF >/dev/null
cmake --build build/release --target pondfall -j "$(nproc)"
exec build/release/bin/pondfall
