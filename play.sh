#!/usr/bin/env bash
# Installs what building and playing need (only that, and only what is missing), builds the game
# in build/play, a folder of its own that ./test.sh never touches, and starts it. Arguments go
# to the game (pondfall --size WxH --ducks N --record FILE).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh game
cmake --preset play >/dev/null
cmake --build --preset play --target pondfall -j "$(nproc)"
exec build/play/bin/pondfall "$@"
