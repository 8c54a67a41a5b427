// Effects that draw random streaks and strokes over the destination, driven
// by the program's random generator in a fixed order (rows from the top,
// pixels from the left); the result and the generator's final state are
// those of that order, however many threads share the work. Destination and source
// are RGBA rasters of the same size; the destination must hold a copy of
// the source beforehand. Each reports progress per row and returns false,
// writing nothing, for missing rasters, other depths or different sizes.
#pragma once

namespace imaging {
struct Raster;
}  // namespace imaging

namespace adjust {

enum WindDirection { kWindRight = 0, kWindLeft = 1 };

// Streaks from every opaque pixel, fading (normal) or solid (gale); step
// 0..39 shortens them (the dialog passes 40 - strength).
bool WindFilter(imaging::Raster* destination, const imaging::Raster* source, int step,
                int direction, bool gale);
// One rising diagonal stroke of length L per opaque pixel, jittered by up to
// L x jitter / 100 pixels. Reseeds the generator with 10.
bool SketchFilter(imaging::Raster* destination, const imaging::Raster* source, int length,
                  int jitterPercent);
// Two crossing diagonal strokes per opaque pixel. Reseeds the generator
// with 10.
bool CrossHatchFilter(imaging::Raster* destination, const imaging::Raster* source, int length,
                      int jitterPercent);

}  // namespace adjust
