#!/usr/bin/env bash
# Starts one wineserver for the tests in the wine prefix PREFIX and keeps it running, so that
# each program run under wine costs a tenth of a second, not three; then runs a first program,
# which makes the prefix if it is new, with its output sent nowhere. tests/windows/stopwine.sh
# ends it all.
#
#   tests/windows/startwine.sh PREFIX
set -euo pipefail
here=$(dirname "$0")
prefix=$1
mkdir -p "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all
if [ -f "$prefix.server" ] && kill -0 "$(cat "$prefix.server")" 2>/dev/null; then
  exit 0
fi
# In the foreground (-f) of a background job, so its pid is the server's own.
wineserver -f -p >/dev/null 2>&1 &
echo $! >"$prefix.server"
"$here/run.sh" "$prefix" cmd /c exit >/dev/null 2>&1
