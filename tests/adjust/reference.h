// Direct, literal versions of the filters, pixel by pixel through fx::Get,
// written from their definitions. The fast implementations must match them
// byte for byte.
#pragma once

#include <cstdint>

#include "imaging/raster.h"

namespace ref {

void Brightness(const imaging::Raster* s, imaging::Raster* d, int amount);
void Rgb(const imaging::Raster* s, imaging::Raster* d, int r, int g, int b);
bool Contrast(const imaging::Raster* s, imaging::Raster* d, int k);
// The pair as defined: two temporary copies, contrast, then brightness.
void BrightnessContrast(const imaging::Raster* s, imaging::Raster* d, int b, int k,
                        bool alwaysWrite);
void Hls(const imaging::Raster* s, imaging::Raster* d, int dh, int dl, int ds);

void Blur(imaging::Raster* d, const imaging::Raster* s, int a);
void Sharpen(imaging::Raster* d, const imaging::Raster* s, int a);
void UnsharpMask(imaging::Raster* d, const imaging::Raster* s, int a);
void Emboss(imaging::Raster* d, const imaging::Raster* s, int direction);
void ColorEmboss(imaging::Raster* d, const imaging::Raster* s, int direction);
void Outline(imaging::Raster* d, const imaging::Raster* s);
void Laplacian(imaging::Raster* d, const imaging::Raster* s);
void Rank(imaging::Raster* d, const imaging::Raster* s, int mode);
void Denoise(imaging::Raster* d, const imaging::Raster* s, int mode);

void Mosaic(imaging::Raster* d, const imaging::Raster* s, int cw, int ch);
void Fragments(imaging::Raster* d, const imaging::Raster* s, int a, uint32_t background);
void Wind(imaging::Raster* d, const imaging::Raster* s, int step, int direction, bool gale);
void Sketch(imaging::Raster* d, const imaging::Raster* s, int L, int J);
void CrossHatch(imaging::Raster* d, const imaging::Raster* s, int L, int J);
void Grayscale(imaging::Raster* d, const imaging::Raster* s);
void CanvasTexture(imaging::Raster* layer, const imaging::Raster* texture);  // texture 24-bit
// New raster of (w + 2r) x (h + 2r), from the box sums directly.
imaging::RasterPtr DropShadow(const imaging::Raster* image, int r, uint32_t colour);
void Invert(imaging::Raster* d, const imaging::Raster* s);

}  // namespace ref
