#!/usr/bin/env bash
# A folder the user may not write to: a snapshot and a screenshot there are reported with the
# reason of the open that failed, "Permission denied", and the replay ends with status 1. Root
# may write anywhere through the capabilities that override file permissions, so as root the
# replay runs without them (setpriv, from util-linux): still root, and so still able to read
# whatever root owns, the checkout and a build under /root included, but refused as its owner
# is by the folder's mode.
#   tests/replay/unwritable_test.sh PONDFALL-REPLAY
set -euo pipefail
replay=$1
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
mkdir "$work/locked"
chmod 0555 "$work/locked"
printf 'frames 1\nscreenshot %s\nsnapshot %s\n' "$work/locked/shot.png" "$work/locked/pond.pfgame" \
  >"$work/scenario.txt"

as=()
[ "$(id -u)" -ne 0 ] || as=(setpriv --bounding-set=-dac_override,-dac_read_search --)
status=0
"${as[@]}" "$replay" "$work/scenario.txt" >"$work/out" 2>"$work/err" ||
  status=$?

expected="$work/locked/shot.png: cannot open for writing (Permission denied)
$work/locked/pond.pfgame: cannot open for writing (Permission denied)"
if [ "$status" -ne 1 ] || [ "$(cat "$work/err")" != "$expected" ]; then
  echo "FAIL: status $status (wanted 1), standard error:" >&2
  cat "$work/err" >&2
  echo "wanted:" >&2
  echo "$expected" >&2
  exit 1
fi
