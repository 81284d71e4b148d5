#!/usr/bin/env bash
# What the browser tests need: Chromium, Firefox ESR, Xvfb, node and npm from Debian, and
# puppeteer-core from the npm registry at the version pinned in tests/web/package-lock.json,
# installed into build/npm (again only when the lock file changes). Puppeteer never downloads a
# browser of its own: the tests launch the system's browsers.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/securityupdates.sh
scripts/setup.sh browsers
# A Firefox ESR installed before the security updates were reachable is brought up to theirs.
if dpkg --compare-versions "$(dpkg-query -W -f='${Version}' firefox-esr)" lt 153; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --only-upgrade firefox-esr
fi
# A node from elsewhere may bring its own npm, which Debian's npm package would conflict with.
command -v npm >/dev/null || scripts/setup.sh npm

mkdir -p build/npm
if ! cmp -s tests/web/package-lock.json build/npm/package-lock.json || [ ! -d build/npm/node_modules ]; then
  cp tests/web/package.json tests/web/package-lock.json build/npm/
  (cd build/npm && npm ci --no-audit --no-fund)
fi
