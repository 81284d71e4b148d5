#!/usr/bin/env bash
# Builds SDL2, libpng and zlib for WebAssembly from Debian's own source packages, with
# Debian's Emscripten, once: the result is kept in build/webdeps/<versions and options>/ and a
# later run with the same versions and options only prints where it is. Emscripten's ports would
# download their sources at build time, which this project never does.
#
#   prefix=$(scripts/webdeps.sh)    # progress on stderr, the install prefix on stdout
set -euo pipefail
cd "$(dirname "$0")/.."
exec 3>&1 1>&2  # everything but the final answer goes to stderr

scripts/setup.sh emscripten dpkg-dev cmake make
source scripts/emscripten.sh

# The version apt-get source fetches, read from the name of its .dsc (without the epoch).
sourceversion() {
  apt-get source --print-uris "$1" | grep -oE "'[^']+\.dsc'" | head -1 |
    sed -E "s/.*\/$1_(.*)\.dsc'/\1/; s/%2[bB]/+/g"
}

scripts/debsources.sh
emversion=$(dpkg-query -W -f='${Version}' emscripten)
sdl=$(sourceversion libsdl2)
png=$(sourceversion libpng1.6)
zlib=$(sourceversion zlib)
# Only what the game uses of SDL2: video (the canvas, WebGL and the software renderer), events,
# the timer and audio (the browser's Web Audio); no threads, so the page needs no cross-origin
# isolation. The options are part of the folder's name, so a copy built with others is built again.
sdloptions=(-DSDL_THREADS=OFF -DSDL_AUDIO=ON -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF
            -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF)
optionskey=$(printf '%s\n' "${sdloptions[@]}" | md5sum | cut -c1-8)
key=$(echo "emscripten-$emversion-sdl2-$sdl-$optionskey-libpng-$png-zlib-$zlib" | tr '~:+' '___')
root=$PWD/build/webdeps/$key
prefix=$root/prefix
if [ -f "$root/done" ]; then
  echo "$prefix" >&3
  exit 0
fi

rm -rf "$root"
mkdir -p "$root/src"
jobs=$(nproc)
(cd "$root/src" && apt-get source -q libsdl2 libpng1.6 zlib)
src() { find "$root/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -1; }

echo "== zlib $zlib"
(cd "$(src zlib)" && emconfigure ./configure --static --prefix="$prefix" &&
 emmake make -j "$jobs" libz.a && emmake make install)

echo "== libpng $png"
emcmake cmake -S "$(src libpng1.6)" -B "$root/libpng" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"
cmake --build "$root/libpng" -j "$jobs" --target install

echo "== SDL2 $sdl"
emcmake cmake -S "$(src libsdl2)" -B "$root/sdl2" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF "${sdloptions[@]}"
cmake --build "$root/sdl2" -j "$jobs" --target install

touch "$root/done"
echo "$prefix" >&3
