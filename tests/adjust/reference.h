// Direct, literal versions of the filters, pixel by pixel through fx::Get,
// written from their definitions. The fast implementations must match them
// byte for byte.
#pragma once

#include <cstdint>

#include "imaging/raster.h"

namespace ref {

void Brightness(const Raster* s, Raster* d, int amount);
void Rgb(const Raster* s, Raster* d, int r, int g, int b);
bool Contrast(const Raster* s, Raster* d, int k);
// The pair as defined: two temporary copies, contrast, then brightness.
void BrightnessContrast(const Raster* s, Raster* d, int b, int k, bool alwaysWrite);
void Hls(const Raster* s, Raster* d, int dh, int dl, int ds);

void Blur(Raster* d, const Raster* s, int a);
void Sharpen(Raster* d, const Raster* s, int a);
void UnsharpMask(Raster* d, const Raster* s, int a);
void Emboss(Raster* d, const Raster* s, int direction);
void ColorEmboss(Raster* d, const Raster* s, int direction);
void Outline(Raster* d, const Raster* s);
void Laplacian(Raster* d, const Raster* s);
void Rank(Raster* d, const Raster* s, int mode);
void Denoise(Raster* d, const Raster* s, int mode);

void Mosaic(Raster* d, const Raster* s, int cw, int ch);
void Fragments(Raster* d, const Raster* s, int a, uint32_t background);
void Wind(Raster* d, const Raster* s, int step, int direction, bool gale);
void Sketch(Raster* d, const Raster* s, int L, int J);
void CrossHatch(Raster* d, const Raster* s, int L, int J);
void Grayscale(Raster* d, const Raster* s);
void CanvasTexture(Raster* layer, const Raster* texture);  // texture 24-bit
// New raster of (w + 2r) x (h + 2r), from the box sums directly.
RasterPtr DropShadow(const Raster* image, int r, uint32_t colour);
void Invert(Raster* d, const Raster* s);

}  // namespace ref
