#!/usr/bin/env bash
# Makes Debian's security updates installable: adds the security suite for the machine's release,
# only when no apt source has it (a minimal install may leave it out). The browser tests need the
# Firefox ESR that comes with those updates; the release's first one lacks WebDriver BiDi
# commands they use (downloads, screen orientation).
set -euo pipefail

suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
grep -qshE "^[^#]*[[:space:]]$suite-security([[:space:]]|\$)" /etc/apt/sources.list \
  /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Adding Debian's security updates ($suite-security)" >&2
printf 'Types: deb\nURIs: http://deb.debian.org/debian-security\nSuites: %s-security\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
  "$suite" | $sudo tee /etc/apt/sources.list.d/pondfall-security.sources >/dev/null
$sudo apt-get update -q >&2
