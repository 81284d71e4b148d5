#!/usr/bin/env bash
# Plays Pondfall in a private X server as a person would: finds the window by its title, drops a
# duck with a click and one with the A key, watches them fall onto the floor, holds V for the
# point view, sends a close request, holds R to run the pond back, and holds Escape to quit. What the game shows is read from
# screenshots of the window; they stay in OUTDIR, each showing the state its check accepted (or,
# on a failure, the last state seen).
# Usage: window_test.sh PONDFALL CLOSEWINDOW SHOTPIXELS OUTDIR
set -euo pipefail

game=$1
closewindow=$2
shotpixels=$3
out=$4
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log "$out"/*.out "$out"/display

source "$(dirname "$0")/xsession.sh"

startxserver
startgame "$game"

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

# --- R held runs the pond back: the third duck, landed, rises back up the way it fell to where
# it was made and then is gone, dropped no more (left alone it would lie on the floor below its
# drop). Let go, play goes on: a click drops a duck there again, which falls.
thirdlanded() { shot 09-thirdlanded && ducknear $partduck 540 0 120 600 && ((ducky >= 540)); }
waituntil 20 "the third duck on the floor" thirdlanded
xdo keydown r
rewoundpast() { shot 10-rewound && pixels 540 0 120 600 && ((yellow == 0)); }
waituntil 20 "the third duck gone, rewound past its drop" rewoundpast
xdo keyup r
xdo mousemove --window "$window" --sync 610 160  # elsewhere: --sync waits for a move
xdo click 1
playson() { shot 11-playson && ducknear $partduck 540 0 120 600 && ((ducky >= 300)); }
waituntil 20 "a duck dropped after the rewind, falling below y 300" playson

# --- Escape held ends the program, with status 0. It says at most one line on its way: that it
# plays without sound, where the machine has no sound device.
endgame
(($(wc -l <"$out/game.log") <= 1)) || fail "pondfall said more than one line on stderr"
echo "pass: screenshots in $out"
