#!/usr/bin/env bash
# Serves this example page as a user of the npm package would: builds the package, installs its
# tarball into build/example/ beside a copy of the page (no network: it has no dependencies), and
# serves that folder on http://127.0.0.1:8000 until Ctrl-C, as ./web.sh serves the game's page.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/npmbuild.sh >/dev/null
scripts/setup.sh python3
rm -rf build/example
mkdir -p build/example
cp examples/web/index.html examples/web/main.js examples/web/ducks.js examples/web/package.json build/example/
(cd build/example && npm install --offline --no-audit --no-fund --silent ../package/pondfall-physics-*.tgz)
echo "The example page: http://127.0.0.1:8000/ (Ctrl-C stops the server)"
exec python3 -m http.server 8000 --bind 127.0.0.1 --directory build/example
