# Sourced by the scripts that run Debian's Emscripten: what its tools need from the environment.

# Its optimizer needs the acorn module, which Debian puts where node does not look by itself.
export NODE_PATH=/usr/share/nodejs
# It builds its own libraries into a cache, by default in its installation, which only root can
# write to; anyone else gets a cache in build/.
emcache=$(em-config CACHE 2>/dev/null || true)
if [ -z "$emcache" ] || [ ! -w "$emcache" ]; then
  export EM_CACHE=$PWD/build/emscripten-cache
fi
