// Row kernels of the non-separable blend modes (hue, saturation, luminosity)
// on 32-bit pixels: for each pixel the blended colour B(backdrop, source),
// mixed with the source colour by the backdrop's alpha as
// (1 - ab) x Cs + ab x B, with the source's alpha. The vector forms (SSE2,
// AVX2, the best chosen at run time) do BlendColour's single-precision
// arithmetic in the same order, so every form gives the same bytes as the
// pixel-by-pixel one.
#pragma once

#include <cstdint>

namespace blendrows {

// n pixels; mode is kBlendHue, kBlendSaturation or kBlendLuminosity.
void MixNonSeparable(int mode, const uint8_t* backdrop, const uint8_t* source, uint8_t* mixed, int n);
// The same pixel by pixel: the reference the vector forms are held to.
void MixNonSeparablePortable(int mode, const uint8_t* backdrop, const uint8_t* source,
                             uint8_t* mixed, int n);

// "SSE2", "AVX2" or "portable".
const char* InstructionSet();
// Uses at most instruction set 0 (SSE2) or 1 (AVX2), or -1: the pixel loop
// alone; false when this processor (or a portable build) lacks it. For
// tests and benchmarks; call only while no raster work runs on other threads.
bool LimitInstructionSet(int maxLevel);

}  // namespace blendrows
