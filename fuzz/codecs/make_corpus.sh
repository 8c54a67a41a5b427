#!/usr/bin/env bash
# Regenerates the small seed corpora of the codec harnesses with ImageMagick
# (an independent encoder) and lumenta-tool. Usage: make_corpus.sh BUILD_DIR
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)/corpus
im=/usr/bin/convert
tool="$build/bin/lumenta-tool"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
$im -size 9x7 gradient:red-blue \( -size 9x7 gradient:white-black -rotate 90 -resize 9x7! \) \
  -alpha off -compose CopyOpacity -composite PNG32:"$tmp/rgba.png"
$im -size 9x7 plasma:fractal -seed 3 PNG24:"$tmp/rgb.png" 2>/dev/null || $im -size 9x7 gradient:green-yellow PNG24:"$tmp/rgb.png"
mk() { mkdir -p "$root/codecs_$1"; $im "$tmp/$2" ${4:-} "$3:$root/codecs_$1/$5"; }
mk jpeg rgb.png JPEG "" baseline.jpg
mk jpeg rgb.png JPEG "-interlace Plane" progressive.jpg
mk jpeg rgb.png JPEG "-colorspace Gray" grey.jpg
mk jpeg rgb.png JPEG "-colorspace CMYK" cmyk.jpg
mk png rgba.png PNG32 "" rgba.png
mk png rgb.png PNG24 "-interlace PNG" interlaced.png
mk png rgba.png PNG8 "" palette.png
mk png rgb.png PNG48 "" rgb16.png
mk png rgba.png PNG "-colorspace Gray -type GrayscaleAlpha" greyalpha.png
mk tiff rgba.png TIFF "-compress LZW" lzw.tif
mk tiff rgb.png TIFF "-compress RLE" packbits.tif
mk tiff rgb.png TIFF "-define tiff:tile-geometry=16x16 -compress Zip" tiled.tif
mk tiff rgb.png TIFF "-colors 8 -type Palette" palette.tif
mk tiff rgba.png TIFF "-depth 16 -define tiff:alpha=associated" assoc16.tif
mk gif rgb.png GIF "" plain.gif
mk gif rgba.png GIF "-interlace GIF" interlaced.gif
mk tga rgb.png TGA "" rgb.tga
mk tga rgba.png TGA "-compress RLE" rle.tga
mk tga rgb.png TGA "-colors 8 -type Palette" mapped.tga
mk pcx rgb.png PCX "" rgb.pcx
mk pcx rgb.png PCX "-colors 16 -type Palette" palette.pcx
mk pcx rgb.png PCX "-monochrome" mono.pcx
mk bmp rgb.png BMP3 "" rgb.bmp
mk bmp rgba.png BMP "" rgba.bmp
"$tool" convert "$tmp/rgba.png" "$root/codecs_bmp/indexed.bmp" --no-alpha
"$tool" convert "$tmp/rgba.png" "$root/codecs_tga/ours-rle.tga" --no-alpha --tga-rle
"$tool" convert "$tmp/rgba.png" "$root/codecs_tiff/ours-alpha.tif" --tiff packbits
# Phone photo types with heif-enc, avifenc and cwebp (independent encoders),
# from copies without colour chunks; colour profiles from colord's data.
$im "$tmp/rgb.png" -strip PNG24:"$tmp/plain.png"
$im "$tmp/rgba.png" -strip PNG32:"$tmp/plain-rgba.png"
$im "$tmp/plain.png" -profile /usr/share/color/icc/colord/AdobeRGB1998.icc "$tmp/adobe.jpg"
heif="$root/codecs_heif" webp="$root/codecs_webp" icc="$root/codecs_icc_profile"
mkdir -p "$heif" "$webp" "$icc"
heif-enc -q 50 "$tmp/plain.png" -o "$heif/rgb.heic" >/dev/null
heif-enc -q 50 "$tmp/plain-rgba.png" -o "$heif/rgba.heic" >/dev/null
heif-enc -q 50 "$tmp/adobe.jpg" -o "$heif/icc.heic" >/dev/null
heif-enc -A -q 50 "$tmp/plain-rgba.png" -o "$heif/rgba.avif" >/dev/null
avifenc --cicp 12/13/6 --irot 1 --imir 0 "$tmp/plain.png" "$heif/nclx-turned.avif" >/dev/null
cwebp -quiet -q 50 "$tmp/plain.png" -o "$webp/lossy.webp"
cwebp -quiet -lossless "$tmp/plain-rgba.png" -o "$webp/lossless-alpha.webp"
cwebp -quiet -q 50 "$tmp/plain-rgba.png" -o "$webp/lossy-alpha.webp"
cwebp -quiet -metadata icc "$tmp/adobe.jpg" -o "$webp/icc.webp"
img2webp -lossy "$tmp/plain.png" "$tmp/plain-rgba.png" -o "$webp/animated.webp" >/dev/null
for p in AdobeRGB1998 ProPhotoRGB sRGB; do cp "/usr/share/color/icc/colord/$p.icc" "$icc/"; done
cp /usr/share/color/icc/Gray.icc "$icc/"
# Tiny files declaring far more pixels than they hold.
python3 - "$heif/rgb.heic" "$heif/hostile.heic" "$webp" <<'PY'
import struct, sys
b = bytearray(open(sys.argv[1], 'rb').read())
i = b.find(b'ispe')
b[i + 8:i + 16] = struct.pack('>II', 30000, 8000)
open(sys.argv[2], 'wb').write(b)
def riff(chunk, body):
    body += bytes(40)
    return b'RIFF' + struct.pack('<I', 12 + len(body)) + b'WEBP' + chunk + struct.pack('<I', len(body)) + body
open(sys.argv[3] + '/hostile-lossless.webp', 'wb').write(riff(b'VP8L', b'\x2f' + struct.pack('<I', 16382 | 16382 << 14)))
open(sys.argv[3] + '/hostile-lossy.webp', 'wb').write(riff(b'VP8 ', bytes([0x10, 2, 0, 0x9d, 1, 0x2a]) + struct.pack('<HH', 16383, 15000)))
PY
