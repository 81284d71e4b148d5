#!/usr/bin/env bash
# Records a session of Pondfall played in a private X server, then replays it. The game starts
# with --record from a folder of no relation to it and a relative file name; a click drops a
# duck and the A key another; once the first has landed, the right button takes it, drags it up
# and flings it; Space pauses the world; Escape ends the game, which prints the dump of its final
# state. pondfall-replay on the recording must print exactly that dump. The screenshots stay in
# OUTDIR with the recording (session.txt) and both dumps (game.out, replay.out).
# Usage: record_test.sh PONDFALL PONDFALL-REPLAY SHOTPIXELS OUTDIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
game=$1
replay=$2
shotpixels=$3
out=$4
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log "$out"/*.out "$out"/session.txt "$out"/display
cd "$out"

source "$here/xsession.sh"

startxserver
startgame "$game" --record session.txt

# --- A click drops a duck, which falls onto the floor; the A key drops a second one.
xdo mousemove --window "$window" --sync 400 200
xdo click 1
landed() { shot 02-landed && ducknear $partduck 300 0 200 600 && ((ducky >= 540)); }
waituntil 20 "the clicked duck on the floor" landed
xdo mousemove --window "$window" --sync 650 150
xdo key a
seconddrop() { shot 03-keya && ducknear $partduck 550 0 200 600; }
waituntil 20 "a second duck from the A key" seconddrop

# --- The first duck, once it lies still (the same in two shots in a row), is taken where its
# picture is centred: over its body points.
still() {
  shot 04-still && ducknear $wholeduck 300 400 200 200 && local before="$duckx $ducky" &&
    shot 04-still && ducknear $wholeduck 300 400 200 200 && [ "$duckx $ducky" = "$before" ]
}
waituntil 30 "the first duck to lie still on the floor" still
# How it came to rest decides whether a body point lies under its picture's centre (on its
# back, the centre may fall between them): failing there, a little lower, left or right. A press
# over no duck takes nothing, and is recorded and replayed like any other.
stillx=$duckx
stilly=$ducky
hanging() {
  shot 05-dragged && ducknear $partduck $((stillx - 100)) 100 200 300 && ((ducky < 400))
}
within() {  # SECONDS COMMAND...: whether COMMAND succeeds within SECONDS (and the budget)
  local deadline=$((SECONDS + $1))
  ((deadline < budget)) || deadline=$budget
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}
taken=no
for offset in "0 0" "0 8" "-10 0" "10 0"; do
  read -r dx dy <<<"$offset"
  xdo mousemove --window "$window" --sync $((stillx + dx)) $((stilly + dy))
  xdo mousedown 3
  # The game reads the pointer once a frame: let a frame see the press where it was made.
  sleep 0.3
  for y in 500 450 400 350 300 250; do
    xdo mousemove --window "$window" --sync "$stillx" "$y"
  done
  if within 10 hanging; then
    taken=yes
    break
  fi
  xdo mouseup 3
done
[ $taken = yes ] || fail "the duck was not dragged up toward the pointer at ($stillx, 250) (last seen: $seen)"

# --- A quick flick up and to the left, let go at its end; then Space holds the world still
# (two shots in a row the same).
xdo mousemove --window "$window" --sync $((duckx - 20)) 230 \
  mousemove --window "$window" --sync $((duckx - 50)) 200 mouseup 3
xdo keydown space
paused() {
  shot 06-paused && pixels 0 0 800 600 && local before="$yellow $cx $cy" &&
    shot 06-paused && pixels 0 0 800 600 && [ "$yellow $cx $cy" = "$before" ]
}
waituntil 20 "the world to stand still while Space is held" paused
xdo keyup space

endgame

# --- The recording holds what was done and ends with a dump; replayed, it gives the same state
# after as many frames as the game ran.
[ "$(tail -n 1 session.txt)" = dump ] || fail "session.txt does not end with dump"
for line in "press MOUSE1" "press A" "press MOUSE2" "release MOUSE2" "press SPACE" \
  "press ESCAPE" focus; do
  grep -qx "$line" session.txt || fail "session.txt has no line \"$line\""
done
frames=$(awk '$1 == "frames" { n += $2 } END { print n + 0 }' session.txt)
read -r _ dumped _ <game.out || fail "pondfall printed no dump"
[ "$dumped" = "$frames" ] || fail "the dump is of frame $dumped; the recording runs $frames"
timeout 60 "$replay" session.txt >replay.out 2>replay.log ||
  fail "pondfall-replay session.txt failed: $(cat replay.log)"
cmp -s game.out replay.out || fail "the replay's dump differs: diff $out/game.out $out/replay.out"
echo "pass: $frames frames recorded and replayed; screenshots in $out"
