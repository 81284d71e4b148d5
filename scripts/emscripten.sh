# Sourced by the scripts that run Debian's Emscripten: what its tools need from the environment.

# The toolchain file that configures CMake for it, wherever it is installed (the web presets
# read it).
PONDFALL_WEB_TOOLCHAIN=$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake
export PONDFALL_WEB_TOOLCHAIN
# Its optimizer needs the acorn module, which Debian puts where node does not look by itself.
export NODE_PATH=/usr/share/nodejs
# It builds its own libraries into a cache, by default in its installation, which only root can
# write to; anyone else gets a cache in build/.
emcache=$(em-config CACHE 2>/dev/null || true)
if [ -z "$emcache" ] || [ ! -w "$emcache" ]; then
  export EM_CACHE=$PWD/build/emscripten-cache
fi
