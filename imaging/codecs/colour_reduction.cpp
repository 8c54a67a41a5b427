/*
 * Reduces rasters to a palette through one octree shared by the whole process. CreateOctreePalette
 * replaces gTree, the dither and save steps use it and fail while there is none, and
 * ReleaseOctTree drops it. gLock covers single calls, not the sequence, so a second caller's
 * CreateOctreePalette changes the tree that the first caller's later steps use.
 */
#include "imaging/codecs/colour_reduction.h"

#include <memory>
#include <mutex>

#include "base/atomic_file.h"
#include "imaging/codecs/bmp_codec.h"
#include "imaging/codecs/graph_file_io.h"
#include "imaging/codecs/octree_quantizer.h"

namespace codecs {

namespace {
std::mutex gLock;
std::unique_ptr<OctreeQuantizer> gTree;
}  // namespace

ColourPalette* CreateOctreePalette(const imaging::Raster* r, int maxColours, int depth) {
  if (!r) return nullptr;
  std::lock_guard<std::mutex> hold(gLock);
  gTree = std::make_unique<OctreeQuantizer>(maxColours, depth);
  gTree->Add(r);
  auto* p = new ColourPalette;
  p->count = static_cast<int>(gTree->Palette().size());
  // The colours are copied out, so the returned palette stays usable after ReleaseOctTree.
  for (int i = 0; i < p->count; ++i) p->colours[i] = gTree->Palette()[i];
  return p;
}

void ReleasePalette(ColourPalette* palette) { delete palette; }

bool DitherBitmap(imaging::Raster* r) {
  std::lock_guard<std::mutex> hold(gLock);
  if (!gTree || !r) return false;
  IndexedImage ignored;
  // Only the recoloured pixels of r are wanted here; SaveAsIndexColorBitmap looks the indices up
  // again from them.
  return gTree->Dither(r, true, &ignored, GraphFileIOJob()) == CodecStatus::Ok;
}

bool SaveAsIndexColorBitmap(const imaging::Raster* r, const char* path) {
  std::lock_guard<std::mutex> hold(gLock);
  if (!gTree || !r || !path || gTree->Palette().empty()) return false;
  IndexedImage image;
  image.width = r->width;
  image.height = r->height;
  image.palette = gTree->Palette();
  image.indices.resize(static_cast<size_t>(r->width) * r->height);
  const int bpp = r->bytesPerPixel();
  for (int y = 0; y < r->height; ++y) {
    const uint8_t* p = r->row(y);
    // Stepping by bpp passes over the alpha byte of 32-bit rasters.
    for (int x = 0; x < r->width; ++x, p += bpp)
      image.indices[static_cast<size_t>(y) * r->width + x] =
          static_cast<uint8_t>(gTree->Index(p[0], p[1], p[2]));
  }
  ByteBuffer bytes;
  return EncodeIndexedBmp(image, &bytes) == CodecStatus::Ok && base::WriteFileAtomic(path, bytes);
}

void ReleaseOctTree() {
  std::lock_guard<std::mutex> hold(gLock);
  gTree.reset();
}

}  // namespace codecs
