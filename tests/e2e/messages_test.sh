#!/usr/bin/env bash
# What a player without a console is told. The game is copied into a folder of its own, first
# without its picture, then with a broken one, and started in a private X server as a program
# without a console (PONDFALL_NO_CONSOLE=1) and as one with it; PONDFALL_MESSAGE_LOG keeps the
# text of each message box instead of showing it. Without a console the box is asked for, once,
# with the very line that goes to standard error; with one the line goes there alone. Either way
# the game opens its pond without a picture and ends on Escape with status 0, as it always did. A
# bad option and a video system that cannot start are told the same way, with their statuses, 2
# and 1. The logs stay in OUTDIR.
# Usage: messages_test.sh PROGRAM SHOTPIXELS OUTDIR [EMULATOR...]
set -euo pipefail

program=$1
shotpixels=$2
out=$3
shift 3
emulator=("$@")
mkdir -p "$out"
rm -rf "$out"/*.png "$out"/*.log "$out"/*.out "$out"/*.boxes "$out"/display "$out/game"

source "$(dirname "$0")/xsession.sh"

# The program and the libraries beside it (SDL2.dll on Windows), without duck.png.
mkdir -p "$out/game"
cp "$program" "$out/game/"
find "$(dirname "$program")" -maxdepth 1 -name '*.dll' -exec cp {} "$out/game/" \;
game="$out/game/$(basename "$program")"

startxserver
# Windows programs draw through wine on this X server.
[ ${#emulator[@]} -eq 0 ] || export SDL_VIDEODRIVER=windows

# told NAME CONSOLE LINE: the game's standard error held LINE; the box showed it too when
# CONSOLE is none, and no box was asked for when it is present. Lines on Windows end in "\r\n",
# as a console shows text there.
told() {
  local name=$1 console=$2 line=$3
  sed -i 's/\r$//' "$out/$name.log"
  grep -qxF "$line" "$out/$name.log" || fail "$name: \"$line\" is not on standard error"
  if [ "$console" = none ]; then
    [ "$(cat "$out/$name.boxes" 2>/dev/null)" = "$line" ] ||
      fail "$name: the message box showed \"$(cat "$out/$name.boxes" 2>/dev/null)\", not \"$line\""
  else
    [ ! -e "$out/$name.boxes" ] ||
      fail "$name: a message box with a console: $(cat "$out/$name.boxes")"
  fi
}

# withconsole CONSOLE NAME [VARIABLE=VALUE...]: into `runner`, what starts the game as a program
# with or without a console, in that environment.
withconsole() {
  local console=$1 name=$2
  shift 2
  runner=(env "PONDFALL_MESSAGE_LOG=$out/$name.boxes" "$@")
  [ "$console" = present ] || runner+=(PONDFALL_NO_CONSOLE=1)
  runner+=("${emulator[@]}")
}

# --- duck.png missing, then broken: the pond opens all the same, and Escape ends it with 0.
for picture in missing broken; do
  rm -f "$out/game/duck.png"
  line="duck.png: No such file or directory"
  if [ "$picture" = broken ]; then
    echo quack >"$out/game/duck.png"
    line="duck.png: not a PNG file"
  fi
  for console in none present; do
    name=$picture-$console
    withconsole "$console" "$name"
    startgame "${runner[@]}" "$game"
    saidit() { grep -qxF "$line" <(tr -d '\r' <"$out/game.log"); }
    seen="no line about duck.png"
    waituntil 20 "the line about duck.png" saidit
    endgame
    mv "$out/game.log" "$out/$name.log"
    told "$name" "$console" "$line"
  done
done

# --- Told before any window: a bad option (status 2) and no video system (status 1).
refused() {  # NAME STATUS LINE-START ARGUMENT...: the game started by `runner`
  local name=$1 expected=$2 start=$3 status=0
  shift 3
  timeout 60 "${runner[@]}" "$game" "$@" >"$out/$name.out" 2>"$out/$name.log" || status=$?
  [ "$status" -eq "$expected" ] ||
    fail "$name: status $status, not $expected: $(cat "$out/$name.log")"
  local line
  line=$(tr -d '\r' <"$out/$name.log")
  [[ "$line" == "$start"* ]] || fail "$name: \"$line\" does not start with \"$start\""
  told "$name" none "$line"
}
withconsole none badoption
refused badoption 2 'pondfall: --ducks takes a whole number from 1 to 888, not "0" (usage: ' \
  --ducks 0
withconsole none novideo SDL_VIDEODRIVER=no-such-driver
refused novideo 1 "cannot start the video system: "
echo "pass: logs in $out"
