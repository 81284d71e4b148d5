#!/usr/bin/env bash
# A long fuzzing run: tests/fuzz/run.sh png|scenario|step|snapshot|gamesnapshot SECONDS [more libFuzzer flags]
# Builds the fuzzer if needed (clang, in build/fuzz or $PONDFALL_FUZZ_BUILD), then fuzzes for
# SECONDS from the test data (the PngSuite, the replay scenarios, the snapshot fixtures) plus a
# corpus of its own that grows from run to run in <build>/corpus-TARGET, the only folder written
# to. Findings land in <build>/findings-TARGET/; the exit status is non-zero when there is one.
set -euo pipefail
cd "$(dirname "$0")/../.."

usage="usage: tests/fuzz/run.sh png|scenario|step|snapshot|gamesnapshot SECONDS [libFuzzer flags]"
target=${1:?$usage}
seconds=${2:?$usage}
shift 2
case $target in
  png) seeds=(tests/data/pngsuite/png) dictionary=(-dict=tests/fuzz/png.dict) ;;
  scenario) seeds=(tests/replay/scenarios tests/replay/bad) dictionary=(-dict=tests/fuzz/scenario.dict) ;;
  step) seeds=(tests/replay/scenarios) dictionary=() ;;
  snapshot) seeds=(tests/data/snapshots) dictionary=() ;;
  gamesnapshot) seeds=(tests/data/gamesnapshots) dictionary=() ;;
  *) echo "unknown target: $target (png, scenario, step, snapshot or gamesnapshot)" >&2; exit 2 ;;
esac

build=${PONDFALL_FUZZ_BUILD:-build/fuzz}
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j 2 --target "${target}_fuzzer"

corpus=$build/corpus-$target
findings=$build/findings-$target
mkdir -p "$corpus" "$findings"
exec "$build/bin/${target}_fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
  "${dictionary[@]}" -artifact_prefix="$findings/" -print_final_stats=1 "$@" \
  "$corpus" "${seeds[@]}"
