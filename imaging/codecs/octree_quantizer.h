// Colour reduction: an octree colour table (at most 256 colours, tree depth
// up to 8) built from a raster, and Floyd-Steinberg error diffusion onto it.
// A picture with no more colours than the table holds keeps them exactly.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/codecs/codec_job.h"
#include "imaging/codecs/indexed_image.h"

namespace codecs {

class OctreeQuantizer {
 public:
  OctreeQuantizer(int maxColours = 256, int depth = 8);
  // Adds every pixel's colour (alpha ignored). Builds the palette anew.
  void Add(const imaging::Raster* r);
  const std::vector<uint32_t>& Palette() const { return palette_; }  // colour words
  // Palette index for a colour (B, G, R bytes): its leaf when the tree has a
  // path for it, otherwise the nearest palette colour.
  int Index(int b, int g, int r);
  // Error diffusion of r onto the palette: fills out (indices and palette)
  // and, with writeBack, replaces r's colours by the chosen palette colours.
  CodecStatus Dither(imaging::Raster* r, bool writeBack, IndexedImage* out, const CodecJob& job);

 private:
  struct Node {
    uint32_t sumR = 0, sumG = 0, sumB = 0, count = 0;
    int32_t child[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int32_t nextReducible = -1;
    int16_t paletteIndex = -1;
    bool leaf = false;
  };
  int32_t NewNode(int level);
  int32_t Insert(int r, int g, int b);
  void Reduce();
  void BuildPalette();
  int Nearest(int b, int g, int r);

  int maxColours_;
  int depth_;
  std::vector<Node> nodes_;
  std::vector<int32_t> free_;
  std::vector<int32_t> reducible_;  // list head per level
  int leafCount_ = 0;
  uint64_t reductions_ = 0;
  std::vector<uint32_t> palette_;
  std::vector<int16_t> nearestCache_;  // 32 x 32 x 32 cells, -1 unknown
};

// Octree palette of 256 colours (depth 8) and dithering in one step.
CodecStatus QuantizeRaster(const imaging::Raster* r, IndexedImage* out, const CodecJob& job);

}  // namespace codecs
