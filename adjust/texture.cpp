/*
 * Blends a tiled bitmap into a layer's three colour channels, with the rows shared out by ForRows.
 * The filter loads the bitmap and hands it on; the blend rejects a null texture, so a failed load
 * ends as false with the layer untouched.
 */
#include "adjust/texture.h"

#include "adjust/rows.h"
#include "base/observers.h"
#include "base/paths.h"
#include "imaging/bmp_file.h"
#include "imaging/raster.h"

namespace adjust {

static bool Supported(const imaging::Raster* r) {
  return r && r->width > 0 && r->height > 0 && (r->bitsPerPixel == 24 || r->bitsPerPixel == 32);
}

bool ApplyCanvasTexture(imaging::Raster* layer, const imaging::Raster* texture) {
  if (!Supported(layer) || !Supported(texture)) return false;
  const int lb = layer->bytesPerPixel(), tb = texture->bytesPerPixel();
  base::Progress().Start();
  ForRows(layer->height, layer->width, [&](int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      uint8_t* p = layer->row(y);
      const uint8_t* t = texture->row(y % texture->height);
      for (int x = 0, tx = 0; x < layer->width; ++x, p += lb) {
        const uint8_t* q = t + tx * tb;
        // The weights add up to 256, so the shift keeps the byte range: 255 with 255 stays 255,
        // and 100 with a texture byte of 200 gives 31200 >> 8 = 121.
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((200 * p[c] + 56 * q[c]) >> 8);
        if (++tx == texture->width) tx = 0;
      }
    }
  }, true);
  base::Progress().Stop();
  return true;
}

bool CanvasTextureFilter(imaging::Raster* layer) {
  if (!Supported(layer)) return false;
  imaging::RasterPtr texture(
      imaging::NU_GetBITMAPFile(base::ResourcePath("paper/canvas.brh").c_str()));
  return ApplyCanvasTexture(layer, texture.get());
}

}  // namespace adjust
