// The fast conversion to sRGB for matrix/shaper profiles (those of nearly
// every camera and phone): each channel's curve to linear light in a table,
// one 3 x 3 matrix in 1.14 fixed point, the sRGB curve in a table of 16385
// entries. The same arithmetic as lcms2's own 8-bit matrix/shaper
// optimisation, without its conversions of every pixel to 16 bits and back.
#pragma once

#include <cstdint>

namespace codecs {

class MatrixShaperToSrgb {
 public:
  // From an lcms2 profile handle; false when the profile has no matrix and
  // curves, or a matrix whose rows could overflow the fixed point.
  bool Build(void* profile);
  // Pixels B G R (A) in place; alpha is left as it is.
  void ConvertRow(uint8_t* row, int width, int bytesPerPixel) const;

 private:
  static constexpr int kOne = 1 << 14;
  uint16_t linear_[3][256];  // per channel R G B, 0..kOne
  int32_t matrix_[9];        // sRGB R G B rows from R G B linear, 1.14
  uint8_t encode_[kOne + 1];
};

}  // namespace codecs
