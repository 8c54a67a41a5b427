#!/usr/bin/env bash
# Runs each libFuzzer harness of a build tree for a while over its corpus.
set -euo pipefail
build=${1:-build-fuzz}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
shopt -s nullglob
for f in "$build"/fuzz/*; do
  [ -x "$f" ] && [ -f "$f" ] || continue
  case "$f" in *_smoke) continue;; esac
  name=$(basename "$f")
  corpus=$(mktemp -d)
  cp -r "$here"/corpus/"${name#fuzz_}"/. "$corpus"/ 2>/dev/null || true
  echo "== $name for ${seconds}s"
  "$f" -max_total_time="$seconds" "$corpus"
  rm -rf "$corpus"
done
