#!/usr/bin/env bash
# Starts one wineserver for the tests in the wine prefix PREFIX and keeps it running, so that
# each program run under wine costs a tenth of a second, not three; then runs a first program,
# which makes the prefix if it is new, with its output sent nowhere. tests/windows/stopwine.sh
# ends it all.
#
# Wine's desktop, whose size every program of the session takes for the display's, keeps the
# size of the screen it was made on, by whichever program came first, with a display or none.
# So the session gets a private X server of its own, the size of the screens the tests in a
# real window play on (tests/e2e/xsession.sh); its display number is in PREFIX.display, for
# DISPLAY.
#
#   tests/windows/startwine.sh PREFIX
set -euo pipefail
here=$(dirname "$0")
prefix=$1
mkdir -p "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all
export LC_ALL=C.UTF-8  # as tests/windows/run.sh says
if [ -f "$prefix.server" ] && kill -0 "$(cat "$prefix.server")" 2>/dev/null; then
  exit 0
fi
rm -f "$prefix.display"
Xvfb -displayfd 3 -screen 0 1700x1300x24 -noreset -nolisten tcp 3>"$prefix.display" \
  >/dev/null 2>&1 &
echo $! >"$prefix.xvfb"
for _ in $(seq 100); do
  [ -s "$prefix.display" ] && break
  sleep 0.1
done
[ -s "$prefix.display" ] || { echo "Xvfb did not start for wine's desktop" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$prefix.display")"
# In the foreground (-f) of a background job, so its pid is the server's own.
wineserver -f -p >/dev/null 2>&1 &
echo $! >"$prefix.server"
"$here/run.sh" "$prefix" cmd /c exit >/dev/null 2>&1
