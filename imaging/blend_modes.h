// Blend mode numbers of BlockBlt and the per-pixel blend function.
#pragma once

#include "imaging/pixel.h"

namespace imaging {

enum BlendMode {
  kBlendNormal = 0,
  kBlendHue = 1,
  kBlendSaturation = 2,
  kBlendLuminosity = 3,
  kBlendScreen = 4,
  kBlendDarken = 5,
  kBlendLighten = 6,
  kBlendDifference = 7,
};

// B(backdrop, source) for one mode: colour channels only; alpha is the source's.
pix::Px BlendColour(const pix::Px& backdrop, const pix::Px& source, int mode);

}  // namespace imaging
