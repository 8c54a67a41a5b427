#!/usr/bin/env bash
# Runs every benchmark executable of a build tree, keeping each suite's
# results as JSON, prints every figure that has a peer as a ratio, then runs
# the peer comparisons.
set -euo pipefail
build=${1:-build}
results="$build/bench-results"
mkdir -p "$results"
shopt -s nullglob
for b in "$build"/bench/*; do
  [ -x "$b" ] && [ -f "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 --benchmark_out="$results/$(basename "$b").json" \
    --benchmark_out_format=json || exit 1
done
echo "== ratios against peers"
python3 bench/peer_ratios.py "$results"
if [ -x bench/compare ]; then bench/compare "$build"; fi
