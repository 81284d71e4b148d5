#!/usr/bin/env bash
# Makes `apt-get source` work: adds a deb-src entry for the Debian mirror the machine already
# uses, only when there is none. Used by the scripts that build libraries from Debian's sources.
set -euo pipefail

apt-get source --print-uris zlib >/dev/null 2>&1 && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
mirror=$(grep -hoE '^URIs:[[:space:]]*[^[:space:]]+' /etc/apt/sources.list.d/*.sources 2>/dev/null |
         grep -v security | head -1 | awk '{print $2}' || true)
[ -n "$mirror" ] || mirror=$(grep -hoE '^deb[[:space:]]+(\[[^]]*\][[:space:]]+)?[a-z]+://[^[:space:]]+' \
                             /etc/apt/sources.list 2>/dev/null | grep -v security | head -1 | awk '{print $NF}' || true)
[ -n "$mirror" ] || { echo "no Debian mirror found in the apt sources" >&2; exit 1; }
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
echo "Adding the Debian source packages of $mirror ($suite)" >&2
printf 'Types: deb-src\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
  "$mirror" "$suite" "$suite" | $sudo tee /etc/apt/sources.list.d/pondfall-sources.sources >/dev/null
$sudo apt-get update -q >&2
