#!/usr/bin/env bash
# Plays Pondfall in a private X server as a person would: finds the window by its title, drops a
# duck with a click and one with the A key, watches them fall onto the floor, holds V for the
# point view, sends a close request, and holds Escape to quit. What the game shows is read from
# screenshots of the window; they stay in OUTDIR, each showing the state its check accepted (or,
# on a failure, the last state seen).
# Usage: window_test.sh PONDFALL CLOSEWINDOW SHOTPIXELS OUTDIR
set -euo pipefail

game=$1
closewindow=$2
shotpixels=$3
out=$4
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log "$out"/display

# No step may hang, and the whole run stays well inside the test's timeout, so the clean-up
# below always gets to run.
budget=$((SECONDS + 90))
xvfbpid=""
gamepid=""

running() {  # PID: alive and not yet a zombie
  local state
  [ -r "/proc/$1/stat" ] || return 1
  read -r _ _ state _ <"/proc/$1/stat" || return 1
  [ "$state" != Z ]
}

stop() {  # PID: ends a process this script started, by force if it lingers
  kill "$1" 2>/dev/null || true
  for _ in $(seq 50); do running "$1" || break; sleep 0.1; done
  kill -KILL "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

cleanup() {
  [ -z "$gamepid" ] || stop "$gamepid"
  [ -z "$xvfbpid" ] || stop "$xvfbpid"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$out/game.log" ]; then
    echo "pondfall's output:" >&2
    cat "$out/game.log" >&2
  fi
  echo "screenshots: $out" >&2
  exit 1
}

waituntil() {  # SECONDS WHAT COMMAND...: runs COMMAND until it succeeds
  local deadline=$((SECONDS + $1)) what=$2
  shift 2
  ((deadline < budget)) || deadline=$budget
  until "$@"; do
    ((SECONDS < deadline)) || fail "timed out waiting for $what (last seen: $seen)"
    sleep 0.1
  done
}

xdo() { timeout 10 xdotool "$@" || fail "xdotool $* failed"; }

# shot NAME: a screenshot of the window to OUTDIR/NAME.png, which `pixels` then reads.
shotfile=""
seen="nothing"
shot() {
  running "$gamepid" || fail "pondfall ended while still expected to run"
  shotfile="$out/$1.png"
  timeout 10 import -window "$window" "$shotfile"
}

# pixels X Y W H: counts in that rectangle of the last shot, into yellow (with the centre cx, cy
# of the yellow pixels) and white.
pixels() {
  local line
  line=$(timeout 10 "$shotpixels" "$shotfile" "$@") || fail "cannot read $shotfile"
  read -r _ yellow cx cy _ white <<<"$line"
  seen="$(basename "$shotfile") ($*): $line"
}

# An unturned sprite has 1331 duck-coloured pixels; a turned, filtered one a few less. A duck
# that comes down hard dips below the window's bottom edge for a moment, out of sight in part.
wholeduck=1000
partduck=500

duckat() {  # X Y: a whole duck drawn centred on (X, Y), give or take a few pixels
  pixels $(($1 - 48)) $(($2 - 48)) 96 96
  ((yellow >= wholeduck && cx >= $1 - 6 && cx <= $1 + 6 && cy >= $2 - 6 && cy <= $2 + 9))
}

ducknear() {  # MINIMUM X Y W H: a duck's pixels within that rectangle, centred at duckx, ducky
  local minimum=$1
  shift
  pixels "$@"
  duckx=$cx
  ducky=$cy
  ((yellow >= minimum))
}

# --- A private X server: Xvfb picks a free display number itself and writes it once it takes
# clients. -noreset keeps it from resetting (and losing the pointer) when a client leaves.
Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp \
  3>"$out/display" >"$out/xvfb.log" 2>&1 &
xvfbpid=$!
xvfbready() {
  running "$xvfbpid" || fail "Xvfb did not start: $(cat "$out/xvfb.log")"
  [ -s "$out/display" ]
}
seen="no display number yet"
waituntil 15 "Xvfb to start" xvfbready
DISPLAY=":$(head -n 1 "$out/display")"
export DISPLAY
unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11
# No session bus either: the game stays off the desktop's bus (where SDL would hold off its
# screensaver), and with no bus address at all libdbus's attempt to start a bus leaks a buffer
# that the sanitizer build reports at exit.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$out/nobus"

# --- The program and its window.
"$game" >"$out/game.log" 2>&1 &
gamepid=$!
findwindow() {
  running "$gamepid" || fail "pondfall ended before its window appeared"
  window=$(timeout 10 xdotool search --onlyvisible --name '^Pondfall!$' | head -n 1) &&
    [ -n "$window" ]
}
seen="no window titled \"Pondfall!\""
waituntil 20 "the window" findwindow
geometry=$(timeout 10 xwininfo -id "$window") || fail "xwininfo cannot read window $window"
width=$(sed -n 's/^ *Width: *//p' <<<"$geometry")
height=$(sed -n 's/^ *Height: *//p' <<<"$geometry")
[ "$width x $height" = "800 x 600" ] || fail "the window's client area is $width x $height, not 800 x 600"

# Until its first frame the window may show anything (the server's grey weave, say); the game
# clears it to black.
emptypond() { shot 01-start && pixels 0 0 800 600 && ((yellow == 0 && white == 0)); }
waituntil 20 "an empty black pond" emptypond

# No window manager here: the window gets the keyboard focus directly.
xdo windowfocus --sync "$window"

# --- A click drops a duck centred on the pointer. Space held pauses the world, so the new duck
# stays where it was made however slowly the screenshots come.
xdo keydown space
xdo mousemove --window "$window" --sync 400 200
xdo click 1
firstdrop() { shot 02-click && duckat 400 200; }
waituntil 20 "a duck at the click (400, 200)" firstdrop
xdo keyup space

# Then it falls: first lower down, then onto the floor at the window's bottom edge.
falling() { shot 03-falling && ducknear $partduck 300 0 200 600 && ((ducky >= 300)); }
waituntil 20 "the duck to fall below y 300" falling
landed() { shot 04-landed && ducknear $partduck 300 0 200 600 && ((ducky >= 540)); }
waituntil 20 "the duck to come down on the floor" landed

# --- The A key drops a second duck at the pointer (paused again, to find it where it was made).
xdo keydown space
xdo mousemove --window "$window" --sync 200 150
xdo key a
seconddrop() { shot 05-keya && duckat 200 150 && ducknear $partduck 300 420 200 180; }
waituntil 20 "a second duck at the pointer (200, 150), the first on the floor" seconddrop
firstx=$duckx
firsty=$ducky

# --- V held: white point masses where the ducks are, no sprites.
xdo keydown v
pointview() {
  shot 06-pointview && pixels 0 0 800 600 && ((yellow == 0)) &&
    pixels 152 102 96 96 && ((white >= 600)) &&
    pixels $((firstx - 48)) $((firsty - 48)) 96 96 && ((white >= 600))
}
waituntil 20 "the point view of both ducks" pointview
xdo keyup v
spriteview() { shot 07-spriteview && duckat 200 150; }
waituntil 20 "the sprites back after V" spriteview
xdo keyup space

# --- A close request, as a window manager's close box sends, leaves the game running: a click
# made after the request (so processed after it) still drops a duck, and the second duck
# goes on falling down to the floor.
timeout 10 "$closewindow" "$window" || fail "could not send a close request to window $window"
xdo mousemove --window "$window" --sync 600 150
xdo click 1
stillplaying() {
  shot 08-afterclose && ducknear $partduck 540 0 120 600 &&
    ducknear $partduck 100 0 200 600 && ((ducky >= 540))
}
waituntil 20 "a third duck after the close request, and the second on the floor" stillplaying

# --- Escape held ends the program, with status 0.
xdo keydown Escape
ended() { ! running "$gamepid"; }
seen="pondfall still running"
waituntil 20 "pondfall to end on Escape" ended
xdo keyup Escape
status=0
wait "$gamepid" || status=$?
gamepid=""
[ "$status" -eq 0 ] || fail "pondfall ended with status $status"
echo "pass: screenshots in $out"
