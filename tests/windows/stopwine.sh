#!/usr/bin/env bash
# Ends what tests/windows/startwine.sh started for the wine prefix PREFIX: every process that
# runs in that prefix (the programs wine starts for itself among them), then the wineserver,
# then the X server of its desktop, each by its pid.
#
#   tests/windows/stopwine.sh PREFIX
set -euo pipefail
prefix=$1
[ -f "$prefix.server" ] || exit 0
server=$(cat "$prefix.server")
inprefix() {
  local environ
  for environ in /proc/[0-9]*/environ; do
    { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$prefix" &&
      basename "$(dirname "$environ")"
  done
}
pids=$(inprefix | grep -vxF -e "$server" -e "$$" || true)
# Asked to end first; one that does not within a few seconds (winedevice.exe may not) is killed.
for pid in $pids $server; do
  kill "$pid" 2>/dev/null || true
done
for pid in $pids $server; do
  timeout 5 tail --pid="$pid" -f /dev/null || kill -KILL "$pid" 2>/dev/null || true
done
rm -f "$prefix.server"
if [ -f "$prefix.xvfb" ]; then
  xvfb=$(cat "$prefix.xvfb")
  kill "$xvfb" 2>/dev/null || true
  timeout 5 tail --pid="$xvfb" -f /dev/null || kill -KILL "$xvfb" 2>/dev/null || true
  rm -f "$prefix.xvfb" "$prefix.display"
fi
