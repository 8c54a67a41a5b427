// Effects that rebuild the picture from rectangular cells: destination and
// source are RGBA rasters of the same size. Each reports progress and returns
// false, writing nothing, for missing rasters, other depths, different sizes
// or cell sizes below 1.
#pragma once

#include <cstdint>

namespace imaging {
struct Raster;
}  // namespace imaging

namespace adjust {

// Cells of cellWidth x cellHeight from the top-left corner; each takes the
// average B, G, R, A of its opaque pixels (all 0 when it has none), written
// to every pixel of the cell, transparent ones included.
bool MosaicFilter(imaging::Raster* destination, const imaging::Raster* source, int cellWidth,
                  int cellHeight);
// Blocks of a x a, column by column: the square is filled with the
// background colour (colour word, full alpha), then the source block is drawn
// over the destination, shifted by up to a/2 - a/4 pixels by two draws of
// the program's random generator. The destination must hold a copy of the
// source beforehand. Progress per column.
bool FragmentsFilter(imaging::Raster* destination, const imaging::Raster* source, int blockSize,
                     uint32_t backgroundColour);

}  // namespace adjust
