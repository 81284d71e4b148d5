#!/usr/bin/env bash
# Plots the step time against the number of points, both step methods, on log axes, from
# pondfall-bench's JSON output:
#
#   build/bench/bin/pondfall-bench --benchmark_filter='^Step/' --benchmark_repetitions=5 \
#     --benchmark_report_aggregates_only=true --benchmark_out=step.json --benchmark_out_format=json
#   bench/plot.sh step.json docs/steptime.png
#
# Every Step row's median CPU time is one point of its method's line; gnuplot comes from Debian
# (installed when missing).
set -euo pipefail
json=${1:?usage: bench/plot.sh BENCHMARK.json OUT.png}
out=${2:?usage: bench/plot.sh BENCHMARK.json OUT.png}
cd "$(dirname "$0")/.."
command -v gnuplot >/dev/null && command -v python3 >/dev/null || scripts/setup.sh gnuplot-nox python3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# "points" and the CPU time in microseconds of every Step median, one file per method, by points.
python3 - "$json" "$data" <<'PYTHON'
import json, sys
rows = json.load(open(sys.argv[1]))["benchmarks"]
scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
lines = {"reference": [], "fast": []}
for r in rows:
    name = r["name"]
    if not name.startswith("Step/") or r.get("aggregate_name") != "median":
        continue
    method = "fast" if "/search:fast" in name else "reference"
    lines[method].append((r["points"], r["cpu_time"] * scale[r["time_unit"]], name))
for method, points in lines.items():
    with open(f"{sys.argv[2]}/{method}.dat", "w") as f:
        for p, t, name in sorted(points):
            f.write(f"{p} {t}\n")
PYTHON

gnuplot <<GNUPLOT
set terminal pngcairo size 900,600 font ",11"
set output "$out"
set title "One step, CPU time against the number of points (medians of 5)"
set logscale xy
set xlabel "points"
set ylabel "microseconds per step"
set grid
set key top left
plot "$data/reference.dat" using 1:2 with linespoints pointtype 7 title "reference: all pairs, constraint by constraint", \
     "$data/fast.dat" using 1:2 with linespoints pointtype 5 title "fast: grid, batched relaxation"
GNUPLOT
echo "wrote $out"
