#!/usr/bin/env bash
# Pondfall heard through SDL's disk audio driver, which writes the samples the game plays (16-bit
# stereo, at the wall clock's pace) to a file: a duck dropped near the left wall is louder on the
# left, one near the right wall on the right, and --mute writes silence. The left drop is
# recorded, and pondfall-replay, which plays no sound, must end in the same state: sound leaves
# the world alone. The sample files stay in OUTDIR with the screenshots.
# Usage: sound_test.sh PONDFALL PONDFALL-REPLAY SHOTPIXELS SOUNDLEVELS OUTDIR
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
game=$1
replay=$2
shotpixels=$3
soundlevels=$4
out=$5
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log "$out"/*.out "$out"/*.raw "$out"/session.txt "$out"/display
cd "$out"

source "$here/xsession.sh"

startxserver
# The driver must be named: SDL never picks it by itself. The game changes into its own folder,
# so the file is named by its absolute path.
export SDL_AUDIODRIVER=disk

levels() {  # FILE: into frames, left, right, peakleft, peakright
  read -r frames left right peakleft peakright < <("$soundlevels" "$1") ||
    fail "cannot read $1"
  seen="$(basename "$1"): $frames samples, mean squares $left $right, peaks $peakleft $peakright"
}

# plays NAME X [ARGUMENTS...]: drops a duck at (X, 300), waits until it has landed and the file
# holds a second more than the game has played so far, then ends the game.
plays() {
  local name=$1 x=$2
  shift 2
  SDL_DISKAUDIOFILE="$out/$name.raw" startgame "$game" "$@"
  xdo mousemove --window "$window" --sync "$x" 300
  xdo click 1
  local from=$((x > 100 ? x - 100 : 0))
  landed() { shot "$name-landed" && ducknear $partduck $from 0 200 600 && ((ducky >= 540)); }
  waituntil 20 "the duck dropped at $x to land" landed
  local heard
  levels "$out/$name.raw"
  heard=$((frames + 44100))
  caughtup() { levels "$out/$name.raw" && ((frames >= heard)); }
  waituntil 20 "a second more of sound in $name.raw" caughtup
  endgame
  levels "$out/$name.raw"
}

# --- Near the left wall: louder on the left, by far. Recorded, for the replay below.
plays left 60 --record session.txt
((peakleft > 1000 && left > 10 * right)) || fail "a drop near the left wall: $seen"
cp game.out left.out

# --- Near the right wall: the other way round.
plays right 740
((peakright > 1000 && right > 10 * left)) || fail "a drop near the right wall: $seen"

# --- Muted: the device still plays, silence.
plays muted 400 --mute
((frames > 44100 && peakleft == 0 && peakright == 0)) || fail "--mute: $seen"

# --- The world the sounds were heard from is the one pondfall-replay computes in silence.
timeout 60 "$replay" session.txt >replay.out 2>replay.log ||
  fail "pondfall-replay session.txt failed: $(cat replay.log)"
cmp -s left.out replay.out || fail "the replay's dump differs: diff $out/left.out $out/replay.out"
echo "pass: heard on the left, on the right, and silence muted; the replay's dump the same"
