#!/usr/bin/env bash
# What the browser tests need: Chromium, Firefox ESR, Xvfb, node and npm from Debian, and
# puppeteer-core from the npm registry at the version pinned in tests/web/package-lock.json,
# installed into build/npm; and what the npm package's tests need besides, typescript at the
# version pinned in tests/npm/package-lock.json, installed into build/npmtests. Puppeteer never
# downloads a browser of its own: the tests launch the system's browsers.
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

# The npm packages of a folder's lock file, installed into a folder of build/ (again only when
# the lock file changes).
install_locked() {  # FROM TO
  mkdir -p "$2"
  if ! cmp -s "$1/package-lock.json" "$2/package-lock.json" || [ ! -d "$2/node_modules" ]; then
    cp "$1/package.json" "$1/package-lock.json" "$2/"
    (cd "$2" && npm ci --no-audit --no-fund)
  fi
}
install_locked tests/web build/npm
install_locked tests/npm build/npmtests
