# What the end-to-end scripts share, sourced by them with `out` set to their output folder: a
# private X server (Xvfb), the game started in it, synthetic input (xdotool), and screenshots of
# the window (ImageMagick's import) read by shotpixels. Every wait is for a state, never a fixed
# time, and no wait can hang: the whole run stays inside a budget well under the test's timeout,
# so the clean-up always gets to run.
# Needs: out, and shotpixels (the path of the program). May set clientwidth and clientheight,
# the window startgame expects (800 x 600 unless set).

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
  local stream
  for stream in game.log game.out; do
    if [ -s "$out/$stream" ]; then
      echo "pondfall's output ($stream):" >&2
      cat "$out/$stream" >&2
    fi
  done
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

# A private X server: Xvfb picks a free display number itself and writes it once it takes
# clients. -noreset keeps it from resetting (and losing the pointer) when a client leaves. Its
# screen holds a window doubled (1600 x 1200), and is the same for every test: under wine, all
# of them play in one wine session, whose desktop keeps the size of the first screen it met.
startxserver() {
  Xvfb -displayfd 3 -screen 0 1700x1300x24 -noreset -nolisten tcp \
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
}

# startgame PONDFALL [ARGUMENTS...]: the game in the background, its standard output in
# OUTDIR/game.out and its errors in OUTDIR/game.log; then its window, found by its title,
# clientwidth x clientheight, cleared to black, with the keyboard focus.
startgame() {
  local expected="${clientwidth:-800} x ${clientheight:-600}"
  "$@" >"$out/game.out" 2>"$out/game.log" &
  gamepid=$!
  findwindow() {
    running "$gamepid" || fail "pondfall ended before its window appeared"
    window=$(timeout 10 xdotool search --onlyvisible --name '^Pondfall!$' | head -n 1) &&
      [ -n "$window" ]
  }
  seen="no window titled \"Pondfall!\""
  waituntil 20 "the window" findwindow
  local geometry width height
  geometry=$(timeout 10 xwininfo -id "$window") || fail "xwininfo cannot read window $window"
  width=$(sed -n 's/^ *Width: *//p' <<<"$geometry")
  height=$(sed -n 's/^ *Height: *//p' <<<"$geometry")
  [ "$width x $height" = "$expected" ] ||
    fail "the window's client area is $width x $height, not $expected"
  # Until its first frame the window may show anything (the server's grey weave, say); the game
  # clears it to black.
  emptypond() { shot 01-start && pixels 0 0 "$width" "$height" && ((yellow == 0 && white == 0)); }
  waituntil 20 "an empty black pond" emptypond
  # No window manager here: the window gets the keyboard focus directly.
  xdo windowfocus --sync "$window"
}

# Holding Escape ends the program, with status 0.
endgame() {
  xdo keydown Escape
  ended() { ! running "$gamepid"; }
  seen="pondfall still running"
  waituntil 20 "pondfall to end on Escape" ended
  xdo keyup Escape
  local status=0
  wait "$gamepid" || status=$?
  gamepid=""
  [ "$status" -eq 0 ] || fail "pondfall ended with status $status"
}
