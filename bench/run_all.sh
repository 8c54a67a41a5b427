#!/usr/bin/env bash
# Runs every benchmark executable of a build tree, then the peer comparison.
set -euo pipefail
build=${1:-build}
shopt -s nullglob
for b in "$build"/bench/*; do
  [ -x "$b" ] && [ -f "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 || exit 1
done
if [ -x bench/compare ]; then bench/compare "$build"; fi
