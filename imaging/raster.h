// The raster library: in-memory bitmaps and the operations that create,
// describe, blit, blend, stretch and rotate them.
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
// Compositing is source-over with straight alpha: a source pixel of alpha
// a drawn at opacity op has sa = a x op / 255; onto a destination of alpha
// da, t = da x (255 - sa) / 255, the result alpha is sa + t and each colour
// (cs x sa + cd x t) / (sa + t) (all divisions rounded). RGB destinations
// count as opaque. Drawing onto a transparent pixel gives the source pixel
// (at alpha sa); a pixel with sa = 0 is left as it is.
//
// A 32-bit pixel word has alpha in bits 24-31, red 16-23, green 8-15, blue 0-7
// (the byte order B G R A in memory). A colour word has red in bits 0-7,
// green 8-15, blue 16-23.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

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

// An effect mask: one block holding int16 width, int16 height, uint32 colour
// word, then width x height coverage bytes (0 none, 255 full), bottom row
// first, no row padding.
struct EffectMask {
  int16_t width;
  int16_t height;
  uint32_t colour;
  uint8_t* coverage() { return reinterpret_cast<uint8_t*>(this + 1); }
  const uint8_t* coverage() const { return reinterpret_cast<const uint8_t*>(this + 1); }
  // Coverage row y counted from the top.
  uint8_t* row(int y) { return coverage() + static_cast<size_t>(height - 1 - y) * width; }
  const uint8_t* row(int y) const { return coverage() + static_cast<size_t>(height - 1 - y) * width; }
};
static_assert(sizeof(EffectMask) == 8, "mask header is 8 bytes");

// Set by another thread to stop a smooth stretch or rotation early.
using CancelFlag = std::atomic<bool>;

// ---- Limits ---------------------------------------------------------------
constexpr int kMaxRasterSide = 32767;
constexpr int64_t kMaxRasterPixels = int64_t(1) << 28;
// True when a raster of w x h may be created (positive, within the limits).
bool RasterSizeAllowed(int64_t w, int64_t h);

// ---- Creation, description, release --------------------------------------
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

// ---- Masks ----------------------------------------------------------------
EffectMask* NewEffectMask(int w, int h, uint32_t colour);  // zero coverage, or null
void FreeEffectMask(EffectMask* m);
EffectMask* BackupAlphaBitmap(const EffectMask* m);
struct EffectMaskDeleter {
  void operator()(EffectMask* m) const { FreeEffectMask(m); }
};
using EffectMaskPtr = std::unique_ptr<EffectMask, EffectMaskDeleter>;

// ---- Fills ----------------------------------------------------------------
// Rectangle set to the 32-bit pixel word (0 = transparent). RGB takes the
// colour bytes only; RGBAA gets the alpha byte in both alpha planes.
void BlockSet(Raster* d, int x, int y, int w, int h, uint32_t value);
// Pixel word drawn over the rectangle through its own alpha (source-over).
// mode 0 blends; mode 1 replaces.
void alphaBlockSet(Raster* d, int x, int y, int w, int h, uint32_t value, int mode);

// ---- Blits ----------------------------------------------------------------
// Every blit clips the destination rectangle and the source rectangle
// (s, sx, sy, w, h) against their rasters; nothing outside is touched.
// Source and destination are different rasters.
// s drawn over d through its alpha x opacity/255 (source-over).
void BlockCopy(Raster* d, int x, int y, int w, int h, const Raster* s, int sx, int sy, int opacity);
// Every byte copied, alpha included (kinds converted where they differ).
void BlockBlockCopy(Raster* d, int x, int y, int w, int h, const Raster* s, int sx, int sy);
// As BlockCopy, with blend mode 0..7: Normal, Hue, Saturation, Luminosity,
// Screen, Darken, Lighten, Difference (imaging/blend_modes.h). The blended
// colour B(backdrop, source) is weighted by the backdrop's alpha,
// (1 - ab) x source + ab x B, then drawn source-over; other modes draw as Normal.
void BlockBlt(Raster* d, int x, int y, int w, int h, const Raster* s, int sx, int sy, int opacity,
              int blendMode);
// Mask colour (a colour word) drawn with coverage x opacity/255; mode 0 is
// source-over, mode 1 replaces the pixels (colour at that alpha), other
// modes draw as 0.
void BlockalphaBlt(Raster* d, int x, int y, int w, int h, const EffectMask* mask, int sx, int sy,
                   int opacity, int mode);
// s drawn in grey (its luminance) through its alpha (disabled controls).
void BlockCopyInGray(Raster* d, int x, int y, int w, int h, const Raster* s, int sx, int sy,
                     int opacity);
// s tiled over the rectangle at opacity; (phaseX, phaseY) is the source pixel
// that lands on the rectangle's top-left corner.
void BlockTile(Raster* d, int x, int y, int w, int h, const Raster* s, int phaseX, int phaseY,
               int opacity);

// ---- Resampling ------------------------------------------------------------
// The mapping is fixed by the two full rectangles; destination pixels outside
// d are skipped, source samples are clamped to the part of the source
// rectangle inside s.
// Smooth: area average when shrinking, bilinear when enlarging, each axis on
// its own; colours weighted by alpha so transparent pixels leave no fringe.
// Writes the pixels (no blending). Returns false when stopped by cancel
// (the destination rows above the stopping row are then written, the rest
// keep their previous pixels) or when out of memory (nothing written).
bool BlockStretch(Raster* d, int dx, int dy, int dw, int dh, const Raster* s, int sx, int sy,
                  int sw, int sh, const CancelFlag* cancel = nullptr);
// Fast: nearest neighbour, writes the pixels.
void BlockRapidStretch(Raster* d, int dx, int dy, int dw, int dh, const Raster* s, int sx, int sy,
                       int sw, int sh);
// Whole-raster smooth resample into a new raster of the same kind.
Raster* BlockOrgStretch(const Raster* s, int w, int h);

// ---- Rotation and flips ----------------------------------------------------
// Rotated copy on its bounding box (each side rounded up) with transparent
// corners (black for RGB), same kind. A positive angle turns clockwise on screen: the point
// (x, y) relative to the centre moves to (x cos - y sin, x sin + y cos).
// Smooth (bilinear, alpha-weighted) returns null when stopped by cancel
// (nothing is kept). sin = 1, cos = 0 gives exactly DIBRotate90.
Raster* DIBRotate(const Raster* s, double sinA, double cosA, const CancelFlag* cancel = nullptr);
Raster* DIBRapidRotate(const Raster* s, double sinA, double cosA);
void DIBFlipHorz(Raster* r);
void DIBFlipVert(Raster* r);
void DIBRotate180(Raster* r);
Raster* DIBRotate90(const Raster* r);  // a quarter turn clockwise

// ---- Pixel access and lines ------------------------------------------------
// Pixel word at (x, y) (y = 0 top) of a 32-bit pixel block; 0 outside.
// Inline: filters read every pixel through it.
inline uint32_t GetAlphaPixel(const uint8_t* bits, int width, int height, int x, int y) {
  if (!bits || x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t* p = bits + (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
// Pixel word of any raster kind (alpha 255 for RGB); 0 outside.
uint32_t GetMyPixel(const Raster* r, int x, int y);
// Line from (x0, y0) to (x1, y1), both ends included, in a colour word
// (opaque), clipped to the raster.
void ZeroLine(Raster* d, int x0, int y0, int x1, int y1, uint32_t colour);
// Line in a 32-bit pixel word drawn with its alpha (replacing), clipped to
// the rectangle (cx, cy, cw, ch) and the raster.
void ZeroAlphaLine(Raster* d, int x0, int y0, int x1, int y1, uint32_t pixelWord, int cx, int cy,
                   int cw, int ch);

// ---- Bitmap files and blocks -----------------------------------------------
// The library's bitmap file is standard BMP. Reading gives RGB for files
// without alpha and RGBA for 32-bit files that carry alpha (an alpha mask,
// or a BI_RGB file whose fourth bytes are not all zero); null on damage.
// Pixels that run-length data skips stay black.
Raster* NU_GetBITMAPFile(const char* path);
Raster* NU_GetBITMAPMemory(const uint8_t* data, size_t size);
// Writes 24-bit for RGB (40-byte header) and 32-bit with alpha for RGBA and
// RGBAA (108-byte header declaring the alpha mask; RGBAA stores min(A1, A2)).
// The file is replaced atomically.
bool NU_PutBITMAPFile(const char* path, const Raster* r);
bool NU_PutBITMAPMemory(const Raster* r, std::unique_ptr<uint8_t[]>* out, size_t* size);
// An 8-bit indexed BMP from indices (top row first, width bytes a row) and a
// palette of colour words.
bool NU_PutIndexedBITMAPFile(const char* path, int width, int height, const uint8_t* indices,
                             const uint32_t* palette, int paletteSize);
bool NU_PutIndexedBITMAPMemory(int width, int height, const uint8_t* indices, const uint32_t* palette,
                               int paletteSize, std::vector<uint8_t>* out);
// A packed device-independent bitmap in memory (40-byte header, optional
// palette, rows) to an RGB raster.
Raster* DIBHandletoRGBBitmap(const uint8_t* packed, size_t size);

// One 8-bit plane compressed with the library's run-length scheme
// (see imaging/channels.h) decompressed to pixelCount bytes; null on damage.
std::unique_ptr<uint8_t[]> RLEDeCompressAChannel(const uint8_t* block, size_t byteCount,
                                                 size_t pixelCount);
// The 40-byte bitmap header as stored in files.
struct BitmapInfoHeader {
  uint32_t size = 40;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t planes = 1;
  uint16_t bitCount = 0;
  uint32_t compression = 0;
  uint32_t sizeImage = 0;
  int32_t xPelsPerMeter = 0;
  int32_t yPelsPerMeter = 0;
  uint32_t clrUsed = 0;
  uint32_t clrImportant = 0;
};
// Planes B, G, R, A (and A2) of width x |height| bytes each, bottom row
// first; the planes are stored as they are (A1 and A2 are not combined).
Raster* CreateBitmapfromChannelBlock(const BitmapInfoHeader& header, const uint8_t* const planes[4]);
Raster* CreateBitmapfromChannelBlock2(const BitmapInfoHeader& header, const uint8_t* const planes[5]);

}  // namespace imaging
