// Soft images for the skinned interface: a drop shadow, a glow and a soft
// colour plate. Each returns a new RGBA raster that the caller releases, or
// null for unsupported input. Colours are colour words (red in bits 0-7,
// green 8-15, blue 16-23). Inputs are 24-bit (counted as opaque) or 32-bit.
#pragma once

#include <cstdint>

namespace imaging {
struct Raster;
}  // namespace imaging

namespace adjust {

// (width + 2r) x (height + 2r): the image at the top-left corner over its
// coverage blurred with a (2r + 1)^2 box and moved r pixels right and down,
// at half strength. Image pixels with alpha below 128 give way to the shadow.
imaging::Raster* DropShadowImage(const imaging::Raster* image, int radius, uint32_t shadowColour);
// 24-bit input: a radial glow plate of (width + 2a) x (height + 2a), alpha
// 128 at the centre; the input's pixels are not used. 32-bit input: a copy of
// the same size with the glow laid over it.
imaging::Raster* GlowImage(const imaging::Raster* image, int margin, uint32_t glowColour);
// A plate of the colour whose alpha is 128 inside and falls to 0 towards the
// edges over softness / 256 of each half-size. Needs width and height of at
// least 2 and softness 1..256.
imaging::Raster* SoftPlateImage(int width, int height, int softness, uint32_t colour);

}  // namespace adjust
