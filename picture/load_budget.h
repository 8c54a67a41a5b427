// What reading a layered picture may allocate, so that a small file cannot
// ask for gigabytes: each displayed raster at most kDisplayFactor times the
// canvas in each dimension, and every raster of the picture together at most
// kPictureBudget bytes. A file that needs more is refused like a damaged one.
#pragma once

#include <algorithm>
#include <cstdint>

#include "imaging/raster.h"

namespace picture {

constexpr int kDisplayFactor = 8;
constexpr uint64_t kPictureBudget = uint64_t(512) << 20;

class LoadBudget {
 public:
  LoadBudget(int canvasWidth, int canvasHeight)
      : width_(std::max(canvasWidth, 1)), height_(std::max(canvasHeight, 1)) {}

  // Charges a raster of w x h pixels of bitsPerPixel; false when it is not
  // allowed or the budget would be spent.
  bool Take(int64_t w, int64_t h, int bitsPerPixel) {
    if (!imaging::RasterSizeAllowed(w, h) || bitsPerPixel <= 0 || bitsPerPixel > 64) return false;
    const uint64_t bytes = uint64_t((w * bitsPerPixel + 31) / 32 * 4) * uint64_t(h);
    if (bytes > left_) return false;
    left_ -= bytes;
    return true;
  }
  // A displayed raster of w x h fits the canvas's bound.
  bool Displayable(int64_t w, int64_t h) const {
    return w <= int64_t(kDisplayFactor) * width_ && h <= int64_t(kDisplayFactor) * height_;
  }

 private:
  int64_t width_, height_;
  uint64_t left_ = kPictureBudget;
};

}  // namespace picture
