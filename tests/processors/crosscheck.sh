#!/usr/bin/env bash
# Builds the scene checksum program of tests/consumer, with Pondfall's physics added from the
# source folder, for another processor, and runs it there: status 0 when every recorded scene
# reaches its recorded checksum. The build folder is kept, so a second run only rebuilds.
# With a snapshot fixture, the program also checks it there (see tests/consumer/main.cpp).
# Usage: crosscheck.sh arm64|wasm SOURCE BUILDDIR [SNAPSHOT]
set -euo pipefail
processor=$1 source=$2 dir=$3
fixture=(${4:+--snapshot "$4"})
common=(-S "$source/tests/consumer" -B "$dir" -DPONDFALL_SOURCE="$source" -DPONDFALL_WERROR=ON
        -DCMAKE_BUILD_TYPE=)

case $processor in
  arm64)  # a static program, so qemu needs no ARM libraries
    cmake "${common[@]}" -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=aarch64 \
      -DCMAKE_CXX_COMPILER=aarch64-linux-gnu-g++ -DCMAKE_CXX_FLAGS=-O2 \
      -DCMAKE_EXE_LINKER_FLAGS=-static >/dev/null
    cmake --build "$dir" -j 2
    qemu-aarch64-static "$dir/scenechecksum" "${fixture[@]}" ;;
  wasm)  # emcc's optimizer needs Debian's acorn; run by node, the loader must read the .wasm
          # file itself, since node's fetch takes no file path; the fixture is read through
          # node's own file system
    export NODE_PATH=/usr/share/nodejs
    emcmake cmake "${common[@]}" "-DCMAKE_CXX_FLAGS=-O2 -msimd128 -msse2" \
      "-DCMAKE_EXE_LINKER_FLAGS=-sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sNODERAWFS=1" >/dev/null
    cmake --build "$dir" -j 2
    node "$dir/scenechecksum.js" "${fixture[@]}" ;;
  *)
    echo "crosscheck.sh: unknown processor '$processor' (arm64 or wasm)" >&2
    exit 2 ;;
esac
