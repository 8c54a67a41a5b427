/*
 * Converts rows of B G R pixels from a matrix/shaper profile's colour space to sRGB. Build does
 * the slow part once: lcms2 supplies the colorants and curves, and floating point turns them into
 * a fixed-point matrix and two sets of tables. ConvertRow then needs only those tables and integer
 * arithmetic. Call it only after Build has returned true, since a failed Build leaves the tables
 * wholly or partly unfilled.
 */
#include "imaging/codecs/matrix_shaper.h"

#include <lcms2.h>

#include <cmath>
#include <cstdlib>

namespace codecs {

namespace {

// The columns of a matrix/shaper profile: its colorants (D50-adapted XYZ).
bool Colorants(cmsHPROFILE p, double m[9]) {
  const cmsTagSignature tags[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
  for (int c = 0; c < 3; ++c) {
    const auto* xyz = static_cast<const cmsCIEXYZ*>(cmsReadTag(p, tags[c]));
    if (!xyz) return false;
    m[c] = xyz->X;
    m[3 + c] = xyz->Y;
    m[6 + c] = xyz->Z;
  }
  return true;
}

bool Invert(const double a[9], double inv[9]) {
  const double det = a[0] * (a[4] * a[8] - a[5] * a[7]) - a[1] * (a[3] * a[8] - a[5] * a[6]) +
                     a[2] * (a[3] * a[7] - a[4] * a[6]);
  // A determinant near zero means the three colorants lie in one plane, so no inverse exists.
  if (std::fabs(det) < 1e-9) return false;
  const double k = 1 / det;
  inv[0] = (a[4] * a[8] - a[5] * a[7]) * k;
  inv[1] = (a[2] * a[7] - a[1] * a[8]) * k;
  inv[2] = (a[1] * a[5] - a[2] * a[4]) * k;
  inv[3] = (a[5] * a[6] - a[3] * a[8]) * k;
  inv[4] = (a[0] * a[8] - a[2] * a[6]) * k;
  inv[5] = (a[2] * a[3] - a[0] * a[5]) * k;
  inv[6] = (a[3] * a[7] - a[4] * a[6]) * k;
  inv[7] = (a[1] * a[6] - a[0] * a[7]) * k;
  inv[8] = (a[0] * a[4] - a[1] * a[3]) * k;
  return true;
}

double SrgbEncode(double v) { return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055; }

}  // namespace

bool MatrixShaperToSrgb::Build(void* profile) {
  cmsHPROFILE in = profile;
  if (!cmsIsMatrixShaper(in)) return false;
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  double from[9], to[9], toInverse[9];
  const bool good = srgb && Colorants(in, from) && Colorants(srgb, to) && Invert(to, toInverse);
  if (srgb) cmsCloseProfile(srgb);
  if (!good) return false;
  for (int r = 0; r < 3; ++r) {
    double rowSum = 0;
    for (int c = 0; c < 3; ++c) {
      double v = 0;
      // XYZ is the link: source light to XYZ, then XYZ to sRGB light. An sRGB source gives nearly
      // the identity, about 16384 on the diagonal.
      for (int k = 0; k < 3; ++k) v += toInverse[r * 3 + k] * from[k * 3 + c];
      matrix_[r * 3 + c] = static_cast<int32_t>(std::lround(v * kOne));
      rowSum += std::fabs(v);
    }
    // At 7.5 the largest sum is 7.5 x 16384 x 16384 = 2013265920, which leaves room below
    // 2147483647 for the rounding term.
    if (rowSum > 7.5) return false;  // kOne x 8 x kOne would overflow 32 bits
  }
  const cmsTagSignature curves[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
  for (int c = 0; c < 3; ++c) {
    const auto* curve = static_cast<const cmsToneCurve*>(cmsReadTag(in, curves[c]));
    if (!curve) return false;
    for (int i = 0; i < 256; ++i) {
      const float v = cmsEvalToneCurveFloat(curve, i / 255.0f);
      // The row limit above counts on light values never exceeding kOne, hence the clamp.
      linear_[c][i] = static_cast<uint16_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * kOne));
    }
  }
  for (int i = 0; i <= kOne; ++i)
    encode_[i] = static_cast<uint8_t>(std::lround(SrgbEncode(double(i) / kOne) * 255));
  return true;
}

void MatrixShaperToSrgb::ConvertRow(uint8_t* p, int width, int bytesPerPixel) const {
  const int32_t* m = matrix_;
  for (int x = 0; x < width; ++x, p += bytesPerPixel) {
    const int32_t r = linear_[0][p[2]], g = linear_[1][p[1]], b = linear_[2][p[0]];
    int32_t o[3];
    for (int k = 0; k < 3; ++k) {
      // The products carry 28 fraction bits; adding half and shifting by 14 rounds back to 14.
      // Colours outside sRGB fall below 0 or above kOne, and the clamp keeps them inside encode_.
      const int32_t v = (m[k * 3] * r + m[k * 3 + 1] * g + m[k * 3 + 2] * b + kOne / 2) >> 14;
      o[k] = v < 0 ? 0 : v > kOne ? kOne : v;
    }
    p[2] = encode_[o[0]];
    p[1] = encode_[o[1]];
    p[0] = encode_[o[2]];
  }
}

}  // namespace codecs
