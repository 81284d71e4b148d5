#!/usr/bin/env bash
# The game's window doubled, as on a display scaled to 200 %, on an X server big enough for it
# (xsession.sh's 1700 x 1300). With --scale 2 the window is 1600 x 1200; paused, a click at
# window pixel (800, 240) drops a duck at pond pixel (400, 120), which the recording names;
# what the window shows is the replay's picture of that recording with every pixel doubled
# (SDL's software renderer draws both); and the replay prints the very dump the game printed.
# --scale 3 would not fit the screen: that window opens at 2 as well. The screenshots, the
# recording (session.txt) and both dumps (doubled.out, replay.out) stay in OUTDIR.
# Usage: scale_test.sh PONDFALL PONDFALL-REPLAY SHOTPIXELS OUTDIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
game=$1
replay=$2
shotpixels=$3
out=$4
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log "$out"/*.out "$out"/*.txt "$out"/display
cd "$out"

clientwidth=1600
clientheight=1200
source "$here/xsession.sh"

startxserver
export SDL_RENDER_DRIVER=software  # the replay's renderer, headless

startgame "$game" --scale 2 --record session.txt
xdo keydown space
xdo mousemove --window "$window" --sync 800 240
xdo click 1
# A duck's sprite of about 1330 pixels is four times that on the screen, centred on the click.
dropped() {
  shot 02-doubled && pixels 704 144 192 192 &&
    ((yellow >= 4 * wholeduck && cx >= 794 && cx <= 806 && cy >= 234 && cy <= 249))
}
waituntil 20 "a doubled duck at window pixel (800, 240)" dropped
endgame
xdo keyup space
mv game.out doubled.out
mv game.log doubled.log

grep -qx "move 400 120" session.txt ||
  fail "session.txt has no \"move 400 120\": $(cat session.txt)"
timeout 60 "$replay" session.txt >replay.out 2>replay.log ||
  fail "pondfall-replay session.txt failed: $(cat replay.log)"
cmp -s doubled.out replay.out ||
  fail "the replay's dump differs: diff $out/doubled.out $out/replay.out"

# The last frame the game presented, paused as in the shot, drawn by the replay at 1x.
sed '$i screenshot pond.png' session.txt >pictured.txt
timeout 60 "$replay" pictured.txt >/dev/null 2>replay.log ||
  fail "pondfall-replay pictured.txt failed: $(cat replay.log)"
convert pond.png -scale 200% doubled.png
differ=$(compare -metric AE 02-doubled.png doubled.png null: 2>&1) || true
[ "$differ" = 0 ] ||
  fail "the window differs from the replay's picture doubled in $differ pixels:" \
    "$out/02-doubled.png, $out/doubled.png"

# A window three times as big does not fit the screen's 1700 x 1300: two times it is.
startgame "$game" --scale 3
endgame
echo "pass: screenshots in $out"
