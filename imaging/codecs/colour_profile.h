// Colour management: photos are held in sRGB. A reader that finds an
// embedded ICC profile converts the decoded pixels to sRGB with lcms2
// (perceptual intent); a picture without a profile is taken as sRGB.
// Writers that can carry a profile tag their files with SrgbIccProfile().
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/raster.h"

namespace codecs {

using IccProfile = std::vector<uint8_t>;

// Converts the colour of r (24 or 32 bits) in place from the RGB space the
// profile describes to sRGB, on idle cores in bands of rows; alpha is kept.
// Returns false and leaves r as it is when there is no profile, when it is
// not an RGB profile or cannot be read, and when it describes sRGB itself.
bool ConvertToSrgb(imaging::Raster* r, const uint8_t* icc, size_t size);
inline bool ConvertToSrgb(imaging::Raster* r, const IccProfile& icc) {
  return ConvertToSrgb(r, icc.data(), icc.size());
}

// CIE xy chromaticities of the three primaries and the white point.
struct Chromaticities {
  double rx, ry, gx, gy, bx, by, wx, wy;
};
enum class ToneCurve { Srgb, Bt709, Linear, Gamma22 };

// A matrix/shaper ICC profile (version 2) for RGB with these primaries and
// tone curve, for files that name their colour space by numbers (HEIF and
// AVIF "nclx") instead of embedding a profile. Empty on failure.
IccProfile RgbIccProfile(const Chromaticities& c, ToneCurve curve);

// The compact sRGB profile (version 2, description "sRGB IEC61966-2.1")
// embedded in exported files.
const IccProfile& SrgbIccProfile();

}  // namespace codecs
