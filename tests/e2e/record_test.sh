#!/usr/bin/env bash
# Records a session of Pondfall played in a private X server, then replays it. The game starts
# with --record from a folder of no relation to it and a relative file name with letters of two
# languages and a space; a click drops a duck and the A key another; once the first has landed,
# the right button takes it with a press followed at once by a drag up, and flings it; Space
# pauses the world; Escape ends the game, which prints the dump of its final state.
# pondfall-replay on the recording must print exactly that dump. The screenshots stay in OUTDIR
# with the recording ("séance 池.txt") and both dumps (game.out, replay.out).
# Usage: record_test.sh PONDFALL PONDFALL-REPLAY SHOTPIXELS OUTDIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
game=$1
replay=$2
shotpixels=$3
out=$4
mkdir -p "$out"
recording="séance 池.txt"
rm -f "$out"/*.png "$out"/*.log "$out"/*.out "$out/$recording" "$out"/display
cd "$out"

source "$here/xsession.sh"

startxserver
startgame "$game" --record "$recording"

# --- A click drops a duck, which falls onto the floor; the A key drops a second one.
xdo mousemove --window "$window" --sync 400 200
xdo click 1
landed() { shot 02-landed && ducknear $partduck 300 0 200 600 && ((ducky >= 540)); }
waituntil 20 "the clicked duck on the floor" landed
xdo mousemove --window "$window" --sync 650 150
xdo key a
seconddrop() { shot 03-keya && ducknear $partduck 550 0 200 600; }
waituntil 20 "a second duck from the A key" seconddrop

# --- The first duck, once it lies still (the same in two shots in a row), is pressed where its
# picture is centred and dragged up at once, as a quick hand does: the press, not where the
# pointer is when the game next reads it, decides what is taken.
still() {
  shot 04-still && ducknear $wholeduck 300 400 200 200 && local before="$duckx $ducky" &&
    shot 04-still && ducknear $wholeduck 300 400 200 200 && [ "$duckx $ducky" = "$before" ]
}
waituntil 30 "the first duck to lie still on the floor" still
stillx=$duckx
xdo mousemove --window "$window" --sync "$duckx" "$ducky" mousedown 3 \
  mousemove --window "$window" --sync "$stillx" 450 mousemove --window "$window" --sync "$stillx" 350 \
  mousemove --window "$window" --sync "$stillx" 250
# The hand pulls a few pixels a frame: the duck rises toward the pointer over a second or so.
hanging() {
  shot 05-dragged && ducknear $partduck $((stillx - 100)) 100 200 300 && ((ducky < 400))
}
waituntil 20 "the duck to hang from the pointer at ($stillx, 250)" hanging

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
[ "$(tail -n 1 "$recording")" = dump ] || fail "$recording does not end with dump"
for line in "press MOUSE1" "press A" "press MOUSE2" "release MOUSE2" "press SPACE" \
  "press ESCAPE" focus; do
  grep -qx "$line" "$recording" || fail "$recording has no line \"$line\""
done
frames=$(awk '$1 == "frames" { n += $2 } END { print n + 0 }' "$recording")
read -r _ dumped _ <game.out || fail "pondfall printed no dump"
[ "$dumped" = "$frames" ] || fail "the dump is of frame $dumped; the recording runs $frames"
timeout 60 "$replay" "$recording" >replay.out 2>replay.log ||
  fail "pondfall-replay $recording failed: $(cat replay.log)"
cmp -s game.out replay.out || fail "the replay's dump differs: diff $out/game.out $out/replay.out"
echo "pass: $frames frames recorded and replayed; screenshots in $out"
