#!/usr/bin/env bash
# The game's frames per second in a real window: a private X server (Xvfb), SDL's OpenGL
# renderer on Mesa's llvmpipe (no graphics processor), the pond filled with N ducks by the A key
# at pointers spread over the window, one drop every few frames, then, once they have landed,
# the frames run over ten seconds, counted from the game's own recording of the session (it
# writes the frames run so far every second). Several games, say a build before a change and
# one after, are measured in turn, round after round, so that they share the same minutes of a
# busy machine. Not a test: it measures, it never fails on a slow figure.
#
#   bench/windowspeed.sh [-r ROUNDS] [-p WxH:N ...] [-P FOLDER] GAME...
#
# Prints one line a measurement, then the best and the median of each game's rounds per pond.
# With -P, each measurement's ten seconds are also profiled (perf record -g, which slows the
# game a little) into FOLDER/GAME-WxH-N-ROUND.data, for `perf report -i`.
set -euo pipefail

rounds=3
ponds=()
profiles=""
while getopts "r:p:P:" option; do
  case $option in
    r) rounds=$OPTARG ;;
    p) ponds+=("$OPTARG") ;;
    P) profiles=$(realpath "$OPTARG") ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
(($# > 0)) || { echo "usage: $0 [-r ROUNDS] [-p WxH:N ...] [-P FOLDER] GAME..." >&2; exit 2; }
((${#ponds[@]} > 0)) || ponds=(1920x1080:888 1600x900:400 800x600:25)

work=$(mktemp -d)
xvfbpid=""
gamepid=""
cleanup() {
  [ -z "$gamepid" ] || kill "$gamepid" 2>/dev/null || true
  [ -z "$xvfbpid" ] || kill "$xvfbpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -noreset -nolisten tcp 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfbpid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")" SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=opengl
unset WAYLAND_DISPLAY

# The frames the recording holds so far.
framesrecorded() { awk '$1 == "frames" { n += $2 } END { print n + 0 }' "$1"; }
modified() { stat -c %.Y "$1"; }

# Waits for the recording's next flush; prints "FRAMES TIME".
nextflush() {
  local before
  before=$(modified "$1")
  while [ "$(modified "$1")" = "$before" ]; do sleep 0.02; done
  echo "$(framesrecorded "$1") $(modified "$1")"
}

# measure GAME W H N ROUND: frames per second over ten seconds once the pond is full and landed.
measure() {
  local game=$1 w=$2 h=$3 n=$4 round=$5 record="$work/session.txt" window="" i
  rm -f "$record"
  "$game" --size "${w}x${h}" --ducks "$n" --record "$record" >/dev/null 2>"$work/game.log" &
  gamepid=$!
  for _ in $(seq 200); do
    # By its process: the previous game's window may linger a moment after that game ended.
    window=$(xdotool search --onlyvisible --pid "$gamepid" --name '^Pondfall!$' 2>/dev/null |
      head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no window: $(cat "$work/game.log")" >&2; exit 1; }
  xdotool windowfocus --sync "$window"
  # One drop a press; pressed every 50 ms, slower than the slowest frames here, so none merge.
  local moves=()
  for ((i = 0; i < n; ++i)); do
    moves+=(mousemove --window "$window" $((i * 337 % (w - 66) + 33)) $((i * 191 % (h / 2) + 33))
            key a sleep 0.05)
  done
  xdotool "${moves[@]}"
  sleep 8  # the last ducks land
  local first last
  first=$(nextflush "$record")
  if [ -n "$profiles" ]; then
    perf record -q -g -p "$gamepid" -o "$profiles/$(basename "$game")-${w}x$h-$n-$round.data" \
      -- sleep 10 >/dev/null 2>&1
  else
    sleep 10
  fi
  last=$(nextflush "$record")
  xdotool keydown Escape
  wait "$gamepid" || true
  xdotool keyup Escape
  gamepid=""
  awk -v a="$first" -v b="$last" 'BEGIN {
    split(a, x, " "); split(b, y, " "); printf "%.1f\n", (y[1] - x[1]) / (y[2] - x[2]) }'
}

for ((round = 1; round <= rounds; ++round)); do
  for pond in "${ponds[@]}"; do
    size=${pond%%:*}
    for game in "$@"; do
      fps=$(measure "$game" "${size%x*}" "${size#*x}" "${pond#*:}" "$round")
      echo "round $round  $pond  $game  $fps frames/s  (load $(cut -d' ' -f1 /proc/loadavg))"
    done
  done
done | tee "$work/results"

echo "best and median of $rounds rounds, frames per second:"
awk '{ key = $3 "  " $4; v[key] = v[key] " " $5 }
  END { for (key in v) { n = split(substr(v[key], 2), a, " ");
    for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] > a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    printf "%-16s best %6.1f  median %6.1f\n", key, a[1], (n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2) } }' \
  "$work/results" | sort
