#!/usr/bin/env bash
# Makes docs/pond.png, the README's picture, again: builds pondfall-replay in build/release and
# plays docs/pond.txt in docs/, where its screenshot line writes the picture. The picture test
# (ctest -R picture) compares every build's rendering with the file this writes.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build build/release -j 2 --target pondfall-replay
cd docs
../build/release/bin/pondfall-replay pond.txt >/dev/null
echo "wrote docs/pond.png"
