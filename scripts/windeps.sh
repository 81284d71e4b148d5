#!/usr/bin/env bash
# Builds SDL2 and libpng for 64-bit Windows from Debian's own source packages, and GoogleTest from
# Debian's copy in /usr/src/googletest, with Debian's mingw-w64, once: the result is kept in
# build/windeps/<versions>/ and a later run with the same versions only prints where it is.
# zlib is Debian's own build for mingw (libz-mingw-w64-dev).
#
#   prefix=$(scripts/windeps.sh)    # progress on stderr, the install prefix on stdout
set -euo pipefail
cd "$(dirname "$0")/.."
exec 3>&1 1>&2  # everything but the final answer goes to stderr

scripts/setup.sh windows
scripts/debsources.sh

# The version apt-get source fetches, read from the name of its .dsc (without the epoch).
sourceversion() {
  apt-get source --print-uris "$1" | grep -oE "'[^']+\.dsc'" | head -1 |
    sed -E "s/.*\/$1_(.*)\.dsc'/\1/; s/%2[bB]/+/g"
}

compiler=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
gtest=$(dpkg-query -W -f='${Version}' googletest)
sdl=$(sourceversion libsdl2)
png=$(sourceversion libpng1.6)
key=$(echo "mingw-$compiler-sdl2-$sdl-libpng-$png-googletest-$gtest" | tr '~:+' '___')
root=$PWD/build/windeps/$key
prefix=$root/prefix
if [ -f "$root/done" ]; then
  echo "$prefix" >&3
  exit 0
fi

rm -rf "$root"
mkdir -p "$root/src"
jobs=$(nproc)
(cd "$root/src" && apt-get source -q libsdl2 libpng1.6)
src() { find "$root/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -1; }
crossbuild() {  # name source-folder options...
  local name=$1 source=$2
  shift 2
  cmake -S "$source" -B "$root/$name" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" "$@"
  cmake --build "$root/$name" -j "$jobs" --target install
}

echo "== libpng $png"
crossbuild libpng "$(src libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include \
  -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a

echo "== GoogleTest $gtest"
crossbuild googletest /usr/src/googletest -DBUILD_GMOCK=OFF

# SDL2.dll, which the game ships beside it; its libgcc is linked in, so it needs only Windows'
# own DLLs.
echo "== SDL2 $sdl"
crossbuild sdl2 "$(src libsdl2)" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF \
  -DCMAKE_SHARED_LINKER_FLAGS=-static-libgcc

touch "$root/done"
echo "$prefix" >&3
