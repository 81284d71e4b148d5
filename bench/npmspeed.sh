#!/usr/bin/env bash
# The npm package's figures (npm/README.md, docs/web.md): its sizes, packed and the
# WebAssembly's alone, raw and gzipped; then its step against the native build's on piles of 25,
# 200 and 888 ducks (bench/npmspeed.mjs). Not a test: it measures, it never fails; run it on a
# quiet machine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/npmbuild.sh >/dev/null
cmake --preset bench >/dev/null
cmake --build --preset bench -j "$(nproc)" --target pondfall-pilesteps >/dev/null

size() { wc -c <"$1" | tr -d ' '; }
gzipped() { gzip -9c "$1" | wc -c | tr -d ' '; }
echo "bytes                      raw   gzip -9"
tarball=$(ls build/package/pondfall-physics-*.tgz)
printf "%-22s %8s  (packed)\n" "$(basename "$tarball")" "$(size "$tarball")"
for file in pondfall-physics.wasm index.js index.d.ts README.md; do
  printf "%-22s %8s  %8s\n" "$file" "$(size "build/package/$file")" "$(gzipped "build/package/$file")"
done
echo

node bench/npmspeed.mjs "$@"
