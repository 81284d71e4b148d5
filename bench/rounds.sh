#!/usr/bin/env bash
# Measures builds of pondfall-bench against one another in interleaved rounds: each round runs
# every build once, one after the other, on the rows the filter names; then prints, for each row
# and build, the median over the rounds of the CPU time (and of the wall time), their spread
# (lowest to highest) and the ratio of the first build's median to this one's. On a shared
# machine the others' work comes and goes within minutes: taken in turn, every build meets it
# alike, and a ratio within a round is worth more than figures taken apart.
#
#   bench/rounds.sh [-r ROUNDS] FILTER BENCH...
#   bench/rounds.sh -r 5 '^Step/wide/ducks:880/search:fast' BEFORE/bin/pondfall-bench build/bench/bin/pondfall-bench
#
# The load average is printed before and after.
set -euo pipefail
rounds=5
if [ "${1-}" = "-r" ]; then rounds=$2; shift 2; fi
filter=${1:?usage: bench/rounds.sh [-r ROUNDS] FILTER BENCH...}
shift
[ $# -ge 1 ] || { echo "usage: bench/rounds.sh [-r ROUNDS] FILTER BENCH..." >&2; exit 2; }
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq "$rounds"); do
  build=0
  for bench in "$@"; do
    "$bench" --benchmark_filter="$filter" --benchmark_format=json \
      >"$results/$round.$build.json" 2>/dev/null
    build=$((build + 1))
  done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$results" "$rounds" "$@" <<'PYTHON'
import json, statistics, sys
folder, rounds, builds = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
times = {}  # (row, build) -> [(cpu, wall)] in microseconds
rows = []
for r in range(1, rounds + 1):
    for b in range(len(builds)):
        for row in json.load(open(f"{folder}/{r}.{b}.json"))["benchmarks"]:
            name = row["name"].replace("/min_time:0.200", "").replace("/real_time", "")
            if name not in rows:
                rows.append(name)
            s = scale[row["time_unit"]]
            times.setdefault((name, b), []).append((row["cpu_time"] * s, row["real_time"] * s))
print(f"{'row':58} {'build':>5} {'CPU median':>11} {'spread':>19} {'wall median':>12} {'spread':>19} {'ratio':>6}")
for name in rows:
    first = None
    for b in range(len(builds)):
        t = times.get((name, b))
        if not t:
            continue
        cpu = [x[0] for x in t]
        wall = [x[1] for x in t]
        m = (statistics.median(cpu), statistics.median(wall))
        if first is None:
            first = m
        print(f"{name:58} {b:>5} {m[0]:9.1f}us {min(cpu):8.1f}-{max(cpu):8.1f} {m[1]:10.1f}us"
              f" {min(wall):8.1f}-{max(wall):8.1f} {first[0] / m[0]:6.2f}")
PYTHON
