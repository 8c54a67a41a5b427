#!/usr/bin/env bash
# Runs every libFuzzer harness of a build tree for SECONDS, JOBS at a time.
# Usage: run_all.sh [BUILD [SECONDS [ARTIFACTS]]]   (FUZZ_JOBS, default nproc)
# Each harness grows its corpus in BUILD/fuzz-corpus/NAME (seeded from
# fuzz/corpus/NAME) and writes its log to BUILD/fuzz-logs/NAME.log; crash,
# leak, timeout and out-of-memory inputs go to ARTIFACTS (default
# BUILD/fuzz-artifacts). Fails when any harness found one.
set -euo pipefail
build=$(cd "${1:-build-fuzz}" && pwd)
seconds=${2:-60}
artifacts=${3:-$build/fuzz-artifacts}
jobs=${FUZZ_JOBS:-$(nproc)}
here=$(cd "$(dirname "$0")" && pwd)
# Leaks inside third-party libraries, as in the sanitizer suite.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/../cmake/lsan.supp:print_suppressions=0}
mkdir -p "$artifacts" "$build/fuzz-logs" "$build/fuzz-corpus"
# Leaks inside outside libraries are not the harnesses' findings.
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/../cmake/lsan.supp:print_suppressions=0}"
artifacts=$(cd "$artifacts" && pwd)

run_one() {
  local f=$1 name corpus log
  name=$(basename "$f")
  corpus="$build/fuzz-corpus/$name"
  log="$build/fuzz-logs/$name.log"
  mkdir -p "$corpus"
  cp -rn "$here/corpus/${name#fuzz_}/." "$corpus/" 2>/dev/null || true
  if "$f" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 -print_final_stats=1 \
       -artifact_prefix="$artifacts/$name-" "$corpus" >"$log" 2>&1; then
    printf '%-24s %s\n' "$name" "$(grep -o 'Done [0-9]* runs in [0-9]* second' "$log" | tail -1)"
  else
    printf '%-24s FAILED, see %s\n' "$name" "$log"
    return 1
  fi
}
export -f run_one
export build seconds artifacts here

shopt -s nullglob
harnesses=()
for f in "$build"/fuzz/*; do
  [ -x "$f" ] && [ -f "$f" ] || continue
  case "$f" in *_smoke) continue;; esac
  harnesses+=("$f")
done
[ ${#harnesses[@]} -gt 0 ] || { echo "no fuzz harnesses in $build/fuzz" >&2; exit 1; }
echo "== ${#harnesses[@]} harnesses, ${seconds}s each, $jobs at a time; artifacts in $artifacts"
printf '%s\n' "${harnesses[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {}
