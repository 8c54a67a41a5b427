#!/usr/bin/env bash
# Filter speed against ImageMagick on the same 4000 x 3000 photograph and the
# same cores. lumenta-tool reports the operation's own time (--time);
# ImageMagick's is the run with the operator minus the same run without it,
# both on its memory-mapped cache format, so file decoding is left out on
# both sides; quick operators run REPEAT times in one command and count
# once, so that start-up noise does not swamp them (not grayscale: a second
# -colorspace gray has nothing left to do). Figures under about 10 ms are
# within ImageMagick's run-to-run noise. Each figure is the best of RUNS runs. THREADS=N holds both
# tools to N threads (LUMENTA_THREADS, MAGICK_THREAD_LIMIT); by default both
# use every core.
#   bench/compare_filters.sh [BUILD_DIR]     (RUNS=3 by default)
set -euo pipefail
build=${1:-build}
runs=${RUNS:-3}
tool="$build/bin/lumenta-tool"
im=/usr/bin/convert
[ -x "$tool" ] || { echo "no $tool; run make build first" >&2; exit 1; }
[ -x "$im" ] || { echo "ImageMagick ($im) is not installed; nothing to compare" >&2; exit 0; }
photo=$(ls /usr/share/backgrounds/*.jpg 2>/dev/null | head -n 1 || true)
[ -n "$photo" ] || { echo "no photograph under /usr/share/backgrounds" >&2; exit 1; }

if [ -n "${THREADS:-}" ]; then
  export LUMENTA_THREADS=$THREADS MAGICK_THREAD_LIMIT=$THREADS
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$im" "$photo" -resize '4000x3000!' -alpha set -define bmp:format=bmp4 "$work/in.bmp"
"$im" "$work/in.bmp" "$work/in.mpc"

now() { date +%s.%N; }
best() { sort -g | head -n 1; }

lumenta_ms() {  # filter request
  for _ in $(seq "$runs"); do
    "$tool" filter "$1" "$work/in.bmp" "$work/out.bmp" --time 2>&1 >/dev/null |
      sed -n 's/^filter [^:]*: \([0-9.]*\) ms$/\1/p'
  done | best
}

magick_run() {  # operator words...
  local t0 t1
  t0=$(now)
  "$im" "$work/in.mpc" "$@" "$work/out.mpc"
  t1=$(now)
  echo "($t1 - $t0) * 1000" | bc -l
}

base_ms=$(for _ in $(seq "$runs"); do magick_run; done | best)

magick_ms() {  # repeat operator words...
  local repeat=$1 t words=()
  shift
  for _ in $(seq "$repeat"); do words+=("$@"); done
  t=$(for _ in $(seq "$runs"); do magick_run "${words[@]}"; done | best)
  echo "($t - $base_ms) / $repeat" | bc -l
}

# name | lumenta filter | ImageMagick operator | how close the two are | repeat
rows=(
  "blur 5x5|blur:256|-blur 2x1|same window size"
  "sharpen 3x3|sharpen:256|-convolve 0,-1,0,-1,5,-1,0,-1,0|same kernel"
  "unsharp|unsharp:70|-unsharp 2x1|same purpose"
  "emboss|emboss:0|-emboss 1|same purpose"
  "colour emboss|color-emboss:0|-convolve -1,-1,0,-1,1,1,0,1,1|same kernel"
  "outline|outline|-convolve 0,-1,-2,1,0,-1,2,1,0 -negate|same kernel"
  "laplacian|laplacian|-convolve 0,-1,0,-1,4,-1,0,-1,0|same kernel"
  "median 3x3|rank:median|-median 3|same"
  "minimum 3x3|rank:min|-statistic Minimum 3x3|same"
  "maximum 3x3|rank:max|-statistic Maximum 3x3|same"
  "denoise|denoise:white|-despeckle|same purpose"
  "brightness|brightness:30|-evaluate add 11.7%|same|10"
  "brightness+contrast|brightness-contrast:10,20|-brightness-contrast 10x20|same purpose|10"
  "hls|hls:30,100,-200|-modulate 110,80,108|same purpose|10"
  "grayscale|grayscale|-colorspace gray|same purpose"
  "invert|invert|-negate|same|10"
  "mosaic 5|mosaic:5|-scale 20% -scale 500%|same purpose|10"
  "fragments / spread|fragments:5|-spread 3|different algorithm"
  "sketch|sketch:3,100|-sketch 0x3+45|different algorithm"
)

printf "%-22s %12s %14s %8s  %s\n" "operation" "lumenta ms" "ImageMagick ms" "ratio" "comparison"
for row in "${rows[@]}"; do
  IFS='|' read -r name request op note repeat <<<"$row"
  l=$(lumenta_ms "$request")
  # shellcheck disable=SC2086
  m=$(magick_ms "${repeat:-1}" $op)
  ratio=$(echo "$m / $l" | bc -l)
  printf "%-22s %12.1f %14.1f %7.1fx  %s\n" "$name" "$l" "$m" "$ratio" "$note"
done
echo "threads: ${THREADS:-all $(nproc)}, load: $(cut -d' ' -f1-3 /proc/loadavg)"
