// Helpers of the codec suites: synthetic pictures, pixel comparison, and
// reference pixels from ImageMagick as an independent decoder.
#pragma once

#include <string>
#include <vector>

#include "imaging/codecs/codec_job.h"

namespace codectest {

// A w x h picture with smooth gradients, hard edges and, for RGBA, alpha
// from 0 to 255 across the picture.
imaging::RasterPtr Pattern(int w, int h, bool alpha);
// RGBA bytes, top row first (alpha 255 for RGB rasters).
std::vector<uint8_t> Rgba(const imaging::Raster* r);

struct Difference {
  int maxDiff = 0;    // largest channel difference (colour ignored where both alphas are 0)
  double psnr = 99;   // over colour channels
  bool sameSize = true;
};
Difference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);
Difference Compare(const imaging::Raster* a, const imaging::Raster* b);

const char* Convert();   // /usr/bin/convert
bool HaveConvert();
// ImageMagick's own decoding of path as RGBA bytes (with extra options before
// the output, e.g. "-auto-orient"); false when it fails.
bool ReferencePixels(const std::string& path, int w, int h, std::vector<uint8_t>* rgba,
                     const std::string& options = "");
// Runs convert with the arguments; true on exit status 0.
bool RunConvert(const std::string& args);

std::vector<uint8_t> Bytes(const std::string& path);

// An APP1 segment holding only the EXIF orientation tag, in either byte order.
std::vector<uint8_t> ExifSegment(int orientation, bool little);
// A JPEG file with such a segment put right after its start marker.
std::vector<uint8_t> WithExifOrientation(const std::vector<uint8_t>& jpeg, int orientation,
                                         bool little = true);

}  // namespace codectest
