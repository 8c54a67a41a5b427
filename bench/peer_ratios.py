#!/usr/bin/env python3
"""Every benchmark figure that has a peer, as a ratio: reads the JSON results
that run_all.sh keeps (one file per suite) and prints peer time / our time
(above 1: ours is faster) for each pair below, and the ratio counters of the
benchmarks that time themselves against a peer in alternation."""
import json, os, sys

folder = sys.argv[1]
# suite, our benchmark, the peer's benchmark, what is compared
PAIRS = [
    ("imaging_bench", "BM_BlockCopy_RGBA_to_RGBA/translucent_halves:0", "BM_Pixman_Over/rgb_dst:0",
     "source-over onto RGBA vs pixman OVER"),
    ("imaging_bench", "BM_BlockCopy_RGBA_to_RGB", "BM_Pixman_Over/rgb_dst:1", "source-over onto RGB vs pixman OVER"),
    ("imaging_bench", "BM_BlockCopy_Opacity200", "BM_Pixman_OverOpacity", "source-over at opacity 200 vs pixman"),
    ("codecs_bench", "BM_Import_InMemory", "BM_Reference_djpeg", "JPEG import vs djpeg"),
    ("codecs_bench", "BM_Decode_Png", "BM_Reference_pngtopnm", "PNG decode vs pngtopnm"),
    ("codecs_bench", "BM_DecodeJpegAtFittedSize", "BM_Decode_Jpg", "JPEG decoded for 1152 x 768 vs whole"),
    ("phone_photos_bench", "BM_Decode_Heic12MP", "BM_Reference_heif_convert", "HEIC decode vs heif-convert"),
    ("phone_photos_bench", "BM_Decode_Avif12MP", "BM_Reference_heif_convert_avif", "AVIF decode vs heif-convert"),
    ("phone_photos_bench", "BM_Decode_Webp12MP", "BM_Reference_dwebp", "WebP decode vs dwebp"),
    ("bench_layered", "BM_EncodeAndWrite", "BM_CopySameBytes", "layered file write vs writing as many bytes"),
]
# suite, benchmark prefix, counter, whether the counter is our time over the peer's
COUNTERS = [
    ("imaging_bench", "BM_SourceOverVsPixman", "ratio", True, "source-over vs pixman, alternated"),
    ("imaging_bench", "BM_NonSeparableVsPixelLoopAndPixman", "ratio", True, "hue/sat/lum vs pixman HSL modes"),
    ("imaging_bench", "BM_NonSeparableVsPixelLoopAndPixman", "x_pixel_loop", False,
     "hue/sat/lum vs the pixel loop (target 4x)"),
]


def load(suite):
    path = os.path.join(folder, suite + ".json")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        return {b["name"].replace("/real_time", ""): b for b in json.load(f)["benchmarks"]
                if b.get("run_type") != "aggregate"}


print(f"{'figure':<52}{'ratio':>8}   (peer time / lumenta time)")
for suite, ours, peer, what in PAIRS:
    res = load(suite)
    if ours in res and peer in res and res[ours]["real_time"] > 0:
        r = res[peer]["real_time"] / res[ours]["real_time"]
        print(f"{what:<52}{r:>7.2f}x   {ours} / {peer}")
for suite, prefix, counter, inverted, what in COUNTERS:
    for name, b in load(suite).items():
        if name.startswith(prefix) and counter in b:
            r = 1 / b[counter] if inverted else b[counter]
            label = what + name[len(prefix):]
            print(f"{label:<52}{r:>7.2f}x")
