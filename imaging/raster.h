// Rasters: the library's in-memory bitmaps, their limits, and the calls that
// create, copy, describe and release them.
//
// A Raster is bottom-up (memory row 0 is the bottom picture row), rows padded
// to 4 bytes. Kinds: RGB (24 bits, B G R), RGBA (32 bits, B G R A, straight
// alpha) and RGBAA (40 bits, B G R A1 A2). Rectangles and positions are given
// in picture coordinates: origin at the top-left pixel, y downwards.
//
// RGBAA's two alpha planes: A1 is the pixel's alpha, A2 a second coverage
// plane that limits it. Wherever an RGBAA pixel is read (drawn, copied into
// another kind, stretched, written to a file, GetMyPixel) its alpha is
// min(A1, A2). Every write into an RGBAA raster (fills, blits, stretches,
// rotations, kind conversions) stores the same value in both planes, so an
// RGBAA copy or stretch of an RGBA image draws exactly like the RGBA image.
// Only byte copies between RGBAA rasters and CreateBitmapfromChannelBlock2
// keep two different planes.
//
// A 32-bit pixel word has alpha in bits 24-31, red 16-23, green 8-15, blue 0-7
// (the byte order B G R A in memory). A colour word has red in bits 0-7,
// green 8-15, blue 16-23.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace imaging {

struct Raster {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;  // 24, 32 or 40
  int rowBytes = 0;      // padded to a multiple of 4
  uint8_t* bits = nullptr;

  int bytesPerPixel() const { return bitsPerPixel / 8; }
  bool hasAlpha() const { return bitsPerPixel >= 32; }
  // Start of picture row y (0 = top row).
  uint8_t* row(int y) { return bits + static_cast<size_t>(height - 1 - y) * rowBytes; }
  const uint8_t* row(int y) const { return bits + static_cast<size_t>(height - 1 - y) * rowBytes; }
  uint8_t* pixel(int x, int y) { return row(y) + static_cast<size_t>(x) * bytesPerPixel(); }
  const uint8_t* pixel(int x, int y) const { return row(y) + static_cast<size_t>(x) * bytesPerPixel(); }
};

// The standard bitmap description filled by zgdi_GetObject.
struct BitmapDescription {
  int32_t type = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t widthBytes = 0;
  uint16_t planes = 1;
  uint16_t bitsPixel = 0;
  void* bits = nullptr;
};

// Set by another thread to stop a smooth stretch or rotation early.
using CancelFlag = std::atomic<bool>;

// Limits.
constexpr int kMaxRasterSide = 32767;
constexpr int64_t kMaxRasterPixels = int64_t(1) << 28;
// True when a raster of w x h may be created (positive, within the limits).
bool RasterSizeAllowed(int64_t w, int64_t h);

// Creation, description, release.
Raster* NewRGBPic(int w, int h);    // zero-filled, or null
Raster* NewRGBAPic(int w, int h);   // zero-filled (transparent), or null
Raster* NewRGBAAPic(int w, int h);  // zero-filled, reports 40 bits per pixel
Raster* NewRaster(int w, int h, int bitsPerPixel);  // 24, 32 or 40
bool zgdi_GetObject(const Raster* r, BitmapDescription* out);
void zgdi_DeleteObject(Raster* r);  // any kind; null is ignored

struct RasterDeleter {
  void operator()(Raster* r) const { zgdi_DeleteObject(r); }
};
using RasterPtr = std::unique_ptr<Raster, RasterDeleter>;

Raster* BackupDIB(const Raster* r);                  // exact copy of any kind
bool CopyDIB(Raster* d, const Raster* s);            // same size and kind: copy every byte
Raster* CreateAlphaDIBFromBmp(const Raster* rgb);    // 24-bit -> opaque RGBA copy

}  // namespace imaging
