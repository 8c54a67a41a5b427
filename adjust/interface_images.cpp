/*
 * Builds new RGBA images pixel by pixel: a shadow blurred from summed alpha, a glow that fades
 * with distance from the centre, and a plate that fades towards its edges. Each image function
 * rejects bad arguments first, holds its raster in a RasterPtr while working and releases it to
 * the caller at the end. Put stores a plain colour with its alpha, while GlowOver blends the glow
 * with an existing pixel.
 */
#include "adjust/interface_images.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "imaging/raster.h"

namespace adjust {

static bool Supported(const imaging::Raster* r) {
  return r && r->width > 0 && r->height > 0 && (r->bitsPerPixel == 24 || r->bitsPerPixel == 32);
}

static void Put(uint8_t* p, uint32_t colour, int alpha) {
  p[0] = (colour >> 16) & 255;
  p[1] = (colour >> 8) & 255;
  p[2] = colour & 255;
  p[3] = static_cast<uint8_t>(alpha);
}

static int Alpha(const imaging::Raster* r, const uint8_t* p) {
  return r->bitsPerPixel == 24 ? 255 : p[3];
}

imaging::Raster* DropShadowImage(const imaging::Raster* image, int r, uint32_t colour) {
  if (!Supported(image) || r < 0) return nullptr;
  const int w = image->width, h = image->height, bpp = image->bytesPerPixel();
  if (!imaging::RasterSizeAllowed(int64_t(w) + 2 * r, int64_t(h) + 2 * r)) return nullptr;
  imaging::RasterPtr out(imaging::NewRGBAPic(w + 2 * r, h + 2 * r));
  if (!out) return nullptr;
  // Summed alpha over image rows [0, y) and columns [0, x).
  std::vector<int64_t> sat(size_t(w + 1) * (h + 1), 0);
  // Row 0 and column 0 stay zero, so sums that start at the image's edge need no special case.
  auto at = [&](int x, int y) -> int64_t& { return sat[size_t(y) * (w + 1) + x]; };
  for (int y = 0; y < h; ++y) {
    const uint8_t* p = image->row(y);
    int64_t line = 0;
    for (int x = 0; x < w; ++x, p += bpp) {
      line += Alpha(image, p);
      at(x + 1, y + 1) = at(x + 1, y) + line;
    }
  }
  const int64_t box = int64_t(2 * r + 1) * (2 * r + 1);
  for (int y = 0; y < out->height; ++y) {
    uint8_t* o = out->row(y);
    // Output row y averages image rows y - 2r to y, a window centred on y - r, which moves the
    // shadow down by r; columns do the same to the right. With r = 2, row 5 covers rows 1..5.
    const int y0 = std::clamp(y - 2 * r, 0, h), y1 = std::clamp(y + 1, 0, h);
    for (int x = 0; x < out->width; ++x, o += 4) {
      const int x0 = std::clamp(x - 2 * r, 0, w), x1 = std::clamp(x + 1, 0, w);
      const int64_t sum = at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
      // Dividing by the full box even where part of it lies outside the image makes the shadow
      // fade out there; full coverage gives 255 / 2 = 127.
      const int shadow = static_cast<int>(sum / box / 2);
      if (x < w && y < h) {
        const uint8_t* p = image->pixel(x, y);
        const int a = Alpha(image, p);
        if (a >= 128) {
          std::copy(p, p + 3, o);
          o[3] = static_cast<uint8_t>(a);
          continue;
        }
      }
      Put(o, colour, shadow);
    }
  }
  return out.release();
}

static int64_t FloorSqrt(int64_t n) {
  int64_t s = static_cast<int64_t>(std::sqrt(static_cast<double>(n)));
  while (s * s > n) --s;
  while ((s + 1) * (s + 1) <= n) ++s;
  return s;
}

static void GlowOver(uint8_t* o, const uint8_t* s, uint32_t colour, int k) {
  const int D = s[3];
  // Besides saving work, this keeps denom from being zero when D is 0 too.
  if (k == 0) {
    std::copy(s, s + 4, o);
    return;
  }
  // denom is 255 times the combined alpha k + D - kD / 255. With k = 128 and D = 255 it is 65025,
  // so alpha is 255; with D = 0 the pixel becomes the glow colour with alpha k.
  const int64_t denom = int64_t(255) * (k + D) - int64_t(k) * D;
  const int glow[3] = {int((colour >> 16) & 255), int((colour >> 8) & 255), int(colour & 255)};
  for (int c = 0; c < 3; ++c)
    o[c] = static_cast<uint8_t>((int64_t(k) * glow[c] * 255 + int64_t(s[c]) * D * (255 - k)) / denom);
  o[3] = static_cast<uint8_t>(std::min<int64_t>(255, denom / 255));
}

imaging::Raster* GlowImage(const imaging::Raster* image, int a, uint32_t colour) {
  if (!Supported(image) || a < 0) return nullptr;
  const bool plate = image->bitsPerPixel == 24;
  const int64_t W = image->width + (plate ? 2 * int64_t(a) : 0);
  const int64_t H = image->height + (plate ? 2 * int64_t(a) : 0);
  if (!imaging::RasterSizeAllowed(W, H)) return nullptr;
  imaging::RasterPtr out(imaging::NewRGBAPic(int(W), int(H)));
  if (!out) return nullptr;
  const int64_t cx = W / 2, cy = H / 2;
  // R reaches a pixels past the farthest pixel, the corner (0, 0), so k never goes negative; R =
  // 100 and d = 25 give k = 96.
  const int64_t R = a + FloorSqrt(cx * cx + cy * cy);
  for (int y = 0; y < H; ++y) {
    uint8_t* o = out->row(y);
    const uint8_t* s = plate ? nullptr : image->row(y);
    for (int x = 0; x < W; ++x, o += 4) {
      const int64_t d = FloorSqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
      // A 1 x 1 image without margin has R = 0: it is all centre.
      const int k = R == 0 ? 128 : static_cast<int>((R - d) * 128 / R);
      if (plate)
        Put(o, colour, k);
      else
        GlowOver(o, s + x * 4, colour, k);
    }
  }
  return out.release();
}

imaging::Raster* SoftPlateImage(int w, int h, int s, uint32_t colour) {
  if (w < 2 || h < 2 || s < 1 || s > 256) return nullptr;
  imaging::RasterPtr out(imaging::NewRGBAPic(w, h));
  if (!out) return nullptr;
  const int64_t ex = w / 2, ey = h / 2;
  // A half-width of 50 with s = 128 gives ix = 25; at dx = 40 alpha is then 10 * 128 / 25 = 51.
  const int64_t ix = ex - s * ex / 256, iy = ey - s * ey / 256;
  for (int y = 0; y < h; ++y) {
    uint8_t* o = out->row(y);
    const int64_t dy = std::abs(y - ey);
    for (int x = 0; x < w; ++x, o += 4) {
      const int64_t dx = std::abs(x - ex);
      int64_t alpha = 128;
      // A falloff band narrower than one pixel (tiny softness) stays flat.
      if (ey * dx / ex < dy) {
        if (dy >= iy && ey > iy) alpha = (ey - dy) * 128 / (ey - iy);
      } else if (dx >= ix && ex > ix) {
        alpha = (ex - dx) * 128 / (ex - ix);
      }
      Put(o, colour, static_cast<int>(alpha));
    }
  }
  return out.release();
}

}  // namespace adjust
