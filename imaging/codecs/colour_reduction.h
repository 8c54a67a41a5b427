// The colour-reduction operations the export steps call in sequence:
// CreateOctreePalette, DitherBitmap, SaveAsIndexColorBitmap, ReleaseOctTree.
// They share one current octree (one reduction at a time, guarded).
#pragma once

#include <cstdint>

#include "imaging/raster.h"

namespace codecs {

struct ColourPalette {
  int count = 0;
  uint32_t colours[256] = {};  // colour words
};

// Builds the current octree from r (maxColours up to 256, depth up to 8) and
// returns its palette; release it with ReleasePalette. Null on failure.
ColourPalette* CreateOctreePalette(const imaging::Raster* r, int maxColours, int depth);
void ReleasePalette(ColourPalette* palette);
// Error diffusion of r onto the current palette; r's colours are replaced.
bool DitherBitmap(imaging::Raster* r);
// r as an 8-bit indexed BMP over the current palette, written atomically.
bool SaveAsIndexColorBitmap(const imaging::Raster* r, const char* path);
void ReleaseOctTree();

}  // namespace codecs
