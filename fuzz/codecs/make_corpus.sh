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
