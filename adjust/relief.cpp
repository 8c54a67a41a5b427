/*
 * Computes relief and edge pictures by weighting each pixel's 3 x 3 window. Each filter chooses
 * nine weights, an edge rule and a small finishing function, and Run passes them to the shared
 * convolution. The finishing function turns the three channel sums into bytes and sets alpha.
 */
#include "adjust/relief.h"

#include <algorithm>

#include "adjust/kernel3.h"
#include "base/observers.h"

namespace adjust {

// Window positions: 0 1 2 / 3 4 5 / 6 7 8.
static void EmbossKernel(int direction, int (&k)[9]) {
  // Both tables are indexed by direction. Direction 0 subtracts the top-left pixel from the
  // bottom-right one: 100 and 130 give 128 + 30 = 158, while a flat area gives 128.
  static const int kMinus[8] = {0, 1, 2, 5, 8, 7, 6, 3};
  static const int kPlus[8] = {8, 7, 6, 4, 0, 1, 2, 5};
  const int d = std::clamp(direction, 0, 7);
  std::fill(std::begin(k), std::end(k), 0);
  k[kMinus[d]] -= 1;
  k[kPlus[d]] += 1;
}

// Since each row's weights add up to 1, flat areas keep their colour and no grey offset is needed.
static const int kColourEmboss[8][9] = {
    {-1, -1, 0, -1, 1, 1, 0, 1, 1},  {-1, -1, -1, 0, 1, 0, 1, 1, 1},
    {0, -1, -1, 1, 1, -1, 1, 1, 0},  {1, 0, -1, 1, 1, -1, 1, 0, -1},
    {1, 1, 0, 1, 1, -1, 0, -1, -1},  {1, 1, 1, 0, 1, 0, -1, -1, -1},
    {0, 1, 1, -1, 1, 1, -1, -1, 0},  {-1, 0, 1, -1, 1, 1, -1, 0, 1},
};

template <class Finish>
static bool Run(imaging::Raster* d, const imaging::Raster* s, const int (&k)[9], EdgeRule edge,
                Finish finish) {
  // The check comes before Start, so a refusal never leaves progress started without a Stop.
  if (!SameRgbaPair(d, s)) return false;
  base::Progress().Start();
  Convolve3x3<3>(d, s, k, edge, finish);
  base::Progress().Stop();
  return true;
}

bool EmbossFilter(imaging::Raster* d, const imaging::Raster* s, int direction) {
  int k[9];
  EmbossKernel(direction, k);
  return Run(d, s, k, EdgeRule::kCentre, [](uint8_t* out, const uint8_t* c, int* sum) {
    for (int ch = 0; ch < 3; ++ch) out[ch] = Clamp255(128 + sum[ch]);
    out[3] = c[3];
  });
}

bool ColorEmbossFilter(imaging::Raster* d, const imaging::Raster* s, int direction) {
  const int(&k)[9] = kColourEmboss[std::clamp(direction, 0, 7)];
  return Run(d, s, k, EdgeRule::kAddCentre, [](uint8_t* out, const uint8_t* c, int* sum) {
    for (int ch = 0; ch < 3; ++ch) out[ch] = Clamp255(sum[ch]);
    out[3] = c[3];
  });
}

bool OutlineFilter(imaging::Raster* d, const imaging::Raster* s) {
  static const int k[9] = {0, -1, -2, 1, 0, -1, 2, 1, 0};
  return Run(d, s, k, EdgeRule::kCentre, [](uint8_t* out, const uint8_t* c, int* sum) {
    // The destination pixel keeps what it held, which through the registry is the copied source
    // pixel.
    if (c[3] == 0) return;
    // The weights add up to 0, so flat areas turn white. Negative sums are clamped to 0 and also
    // give white; only positive ones darken, a sum of 90 giving 165.
    for (int ch = 0; ch < 3; ++ch) out[ch] = static_cast<uint8_t>(255 - Clamp255(sum[ch]));
    out[3] = c[3];
  });
}

bool LaplacianReliefFilter(imaging::Raster* d, const imaging::Raster* s) {
  // The weights cancel on flat areas, giving mid-grey 128. Adding the centre for missing
  // neighbours keeps that balance along the border.
  static const int k[9] = {0, -1, 0, -1, 4, -1, 0, -1, 0};
  return Run(d, s, k, EdgeRule::kAddCentre, [](uint8_t* out, const uint8_t* c, int* sum) {
    for (int ch = 0; ch < 3; ++ch) out[ch] = static_cast<uint8_t>(std::clamp(sum[ch], -128, 127) + 128);
    out[3] = c[3];
  });
}

}  // namespace adjust
