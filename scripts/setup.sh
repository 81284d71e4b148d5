#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, only those missing.
#   setup.sh          everything ./test.sh needs
#   setup.sh game     only what building and playing the game needs (./play.sh)
#   setup.sh quick    only what the quick check needs (./test.sh --quick)
#   setup.sh windows  only what the Windows build and its tests under wine need
#   setup.sh browsers the browsers the page is tested in, an X server for Firefox's window, and
#                     node to drive them
#   setup.sh P...     those packages (bench/plot.sh asks for gnuplot this way)
# Safe to run again; uses sudo when not root.
set -euo pipefail

game=(build-essential cmake pkg-config libsdl2-dev libpng-dev zlib1g-dev)
quick=(
  clang libclang-rt-14-dev libgtest-dev libgmock-dev
  xvfb xdotool imagemagick x11-utils libx11-dev  # the game in a real window
)
windows=(
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev  # the compiler, zlib
  dpkg-dev cmake make                            # SDL2 and libpng from Debian's sources
  imagemagick                                    # the programs' icon, made from the duck
  googletest wine wine64 xvfb xdotool            # the suite and the game under wine
)
tests=(
  "${quick[@]}" "${windows[@]}" libbenchmark-dev
  file                                           # cpack's Debian package
  g++-aarch64-linux-gnu qemu-user-static emscripten nodejs  # the physics on other processors
)
browsers=(chromium firefox-esr xvfb nodejs)

case "${1-}" in
  "") packages=("${game[@]}" "${tests[@]}") ;;
  game) packages=("${game[@]}") ;;
  quick) packages=("${game[@]}" "${quick[@]}") ;;
  windows) packages=("${windows[@]}") ;;
  browsers) packages=("${browsers[@]}") ;;
  *) packages=("$@") ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
