#!/usr/bin/env bash
# Installs what building and playing need (only that, and only what is missing), builds the game
# in build/play, a folder of its own that ./test.sh never touches, and starts it. Arguments go
# to the game (pondfall --size WxH --ducks N --record FILE).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh game
cmake -S . -B build/play -DCMAKE_BUILD_TYPE=Release -DPONDFALL_TESTS=OFF >/dev/null
cmake --build build/play --target pondfall -j "$(nproc)"
exec build/play/bin/pondfall "$@"
