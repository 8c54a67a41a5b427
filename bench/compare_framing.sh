#!/usr/bin/env bash
# Batch framing of large JPEG photographs: lumenta-tool frame against the
# equivalent ImageMagick pipeline (resize to cover the opening, composite
# under the frame, drop shadow, JPEG encode), both on every core.
# usage: bench/compare_framing.sh [build-dir] [photo-count]
set -euo pipefail
build=${1:-build}
count=${2:-100}
tool="$build/bin/lumenta-tool"
frame="$build/share/lumenta/frame/浪漫风格/redhearts.sfm"
magick=/usr/bin/convert
[ -x "$tool" ] && [ -f "$frame" ] || { echo "compare_framing: build first" >&2; exit 1; }
mapfile -t originals < <(ls /usr/share/backgrounds/*.jpg 2>/dev/null | head -n 12)
[ ${#originals[@]} -gt 0 ] || { echo "compare_framing: no photographs in /usr/share/backgrounds" >&2; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/in" "$work/ours" "$work/peer"
for ((i = 0; i < count; i++)); do
  ln -s "${originals[i % ${#originals[@]}]}" "$work/in/p$i.jpg"
done
cores=$(nproc)

start=$(date +%s.%N)
"$tool" frame "$work"/in/*.jpg --frame "$frame" --effects outer-shadow -o "$work/ours" --type jpg -j "$cores"
ours=$(echo "$(date +%s.%N) - $start" | bc)

if [ ! -x "$magick" ]; then
  printf 'framing %d photos: lumenta %.2fs (ImageMagick not installed)\n' "$count" "$ours"
  exit 0
fi
# The frame image as PNG for the peer, and the canvas-sized framing geometry.
"$tool" frame --frame "$frame" -o "$work/frame.tvd" >/dev/null
python3 - "$frame" "$work/frame.bmp" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
offset = struct.unpack_from('<I', data, 8)[0]
open(sys.argv[2], 'wb').write(data[offset:])
PY
"$magick" "$work/frame.bmp" -resize 1024x768 "$work/frame.png"
geometry=$(/usr/bin/identify -format '%wx%h' "$work/frame.png")
start=$(date +%s.%N)
ls "$work"/in/*.jpg | xargs -P "$cores" -I{} sh -c '
  out="$0/peer/$(basename "$1")"
  "$2" "$1" -resize "$3^" -gravity center -extent "$3" "$4" -composite \
    \( +clone -background black -shadow 50x4+7+7 \) +swap -background none -layers merge +repage \
    -background white -flatten -quality 90 "$out"' "$work" {} "$magick" "$geometry" "$work/frame.png"
peer=$(echo "$(date +%s.%N) - $start" | bc)
printf 'framing %d photos on %d cores: lumenta %.2fs, ImageMagick %.2fs, ratio %.1fx\n' \
  "$count" "$cores" "$ours" "$peer" "$(echo "$peer / $ours" | bc -l)"
