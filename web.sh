#!/usr/bin/env bash
# Builds the game for a web page into build/web/ (installing what is missing) and serves it on
# http://127.0.0.1:8000 until Ctrl-C. build/web/ alone can be copied to any static web host.
set -euo pipefail
cd "$(dirname "$0")"
scripts/webbuild.sh
scripts/setup.sh python3
echo "Pondfall in a browser: http://127.0.0.1:8000/ (Ctrl-C stops the server)"
exec python3 -m http.server 8000 --bind 127.0.0.1 --directory build/web
