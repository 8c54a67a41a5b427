/*
 * Makes test pictures, flattens rasters to plain RGBA bytes and measures how far two sets of bytes
 * differ, so results from different decoders can be compared in one layout. Reference pixels come
 * from running convert into a raw file in a temporary folder and reading that back. The remaining
 * code builds a minimal EXIF block and splices it into an existing JPEG.
 */
#include "tests/codecs/codec_testing.h"

#include <cmath>
#include <cstdlib>

#include "tests/support/testenv.h"

namespace codectest {

imaging::RasterPtr Pattern(int w, int h, bool alpha) {
  imaging::RasterPtr r(alpha ? imaging::NewRGBAPic(w, h) : imaging::NewRGBPic(w, h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = r->pixel(x, y);
      // Dividing by w - 1 makes the last column exactly 255; a picture one pixel wide divides by 1
      // instead of 0.
      p[0] = static_cast<uint8_t>(x * 255 / (w > 1 ? w - 1 : 1));
      p[1] = static_cast<uint8_t>(y * 255 / (h > 1 ? h - 1 : 1));
      p[2] = static_cast<uint8_t>(((x / 4 + y / 4) & 1) ? 200 : 40);
      if (alpha) p[3] = static_cast<uint8_t>((x + y) * 255 / (w + h - 2));
    }
  return r;
}

std::vector<uint8_t> Rgba(const imaging::Raster* r) {
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(r->width) * r->height * 4);
  for (int y = 0; y < r->height; ++y)
    for (int x = 0; x < r->width; ++x) {
      const uint8_t* p = r->pixel(x, y);
      // Rasters store blue first, so the colour bytes are swapped here.
      out.insert(out.end(), {p[2], p[1], p[0], r->hasAlpha() ? p[3] : uint8_t(255)});
    }
  return out;
}

Difference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  Difference d;
  if (a.size() != b.size()) {
    d.sameSize = false;
    d.maxDiff = 255;
    d.psnr = 0;
    return d;
  }
  double se = 0;
  size_t n = 0;
  for (size_t i = 0; i + 3 < a.size(); i += 4) {
    d.maxDiff = std::max(d.maxDiff, std::abs(a[i + 3] - b[i + 3]));
    // Colour under full transparency can't be seen, so it counts in neither figure. Alpha was
    // already compared above.
    if (a[i + 3] == 0 && b[i + 3] == 0) continue;
    for (int c = 0; c < 3; ++c) {
      const int e = a[i + c] - b[i + c];
      d.maxDiff = std::max(d.maxDiff, std::abs(e));
      se += e * e;
      ++n;
    }
  }
  // 99 stands for no colour error, where the formula would divide by zero. If each channel is off
  // by 1, the result is 10 * log10(65025), about 48.1.
  d.psnr = se == 0 || n == 0 ? 99 : 10 * std::log10(255.0 * 255.0 * n / se);
  return d;
}

Difference Compare(const imaging::Raster* a, const imaging::Raster* b) {
  if (!a || !b || a->width != b->width || a->height != b->height) {
    Difference d;
    d.sameSize = false;
    d.maxDiff = 255;
    d.psnr = 0;
    return d;
  }
  return Compare(Rgba(a), Rgba(b));
}

const char* Convert() { return "/usr/bin/convert"; }
bool HaveConvert() { return testenv::HaveTool(Convert()); }

bool RunConvert(const std::string& args) {
  std::string out;
  return testenv::Run(std::string(Convert()) + " " + args, &out) == 0;
}

bool ReferencePixels(const std::string& path, int w, int h, std::vector<uint8_t>* rgba,
                     const std::string& options) {
  const std::string raw = testenv::NewTempDir() + "/ref.rgba";
  // The [0] picks the first image of a file that holds several.
  if (!RunConvert("'" + path + "[0]' " + options + " -depth 8 rgba:'" + raw + "'")) return false;
  *rgba = testenv::ReadFile(raw);
  // Raw output has no header, so its length is the only check on the expected size.
  return rgba->size() == static_cast<size_t>(w) * h * 4;
}

std::vector<uint8_t> ExifSegment(int orientation, bool little) {
  std::vector<uint8_t> t;
  auto u16 = [&](unsigned v) {
    if (little) t.insert(t.end(), {uint8_t(v), uint8_t(v >> 8)});
    else t.insert(t.end(), {uint8_t(v >> 8), uint8_t(v)});
  };
  auto u32 = [&](uint32_t v) {
    if (little) { u16(v & 0xFFFF); u16(v >> 16); } else { u16(v >> 16); u16(v & 0xFFFF); }
  };
  t.insert(t.end(), {uint8_t(little ? 'I' : 'M'), uint8_t(little ? 'I' : 'M')});
  u16(42);
  u32(8);
  u16(1);  // one entry
  u16(0x0112);
  u16(3);
  u32(1);
  u16(orientation);
  // Fills the two-byte value up to the four bytes an entry reserves for it.
  u16(0);
  u32(0);  // no next directory
  t.insert(t.begin(), {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0});
  std::vector<uint8_t>& seg = t;
  // The segment length counts its own two bytes but not the marker: 36 bytes in all give 34.
  const size_t len = seg.size() - 2;
  seg[2] = uint8_t(len >> 8);
  seg[3] = uint8_t(len);
  return seg;
}

std::vector<uint8_t> WithExifOrientation(const std::vector<uint8_t>& jpeg, int orientation, bool little) {
  // Needs at least the two bytes of the start marker in the input.
  std::vector<uint8_t> file(jpeg.begin(), jpeg.begin() + 2);  // SOI
  const auto seg = ExifSegment(orientation, little);
  file.insert(file.end(), seg.begin(), seg.end());
  file.insert(file.end(), jpeg.begin() + 2, jpeg.end());
  return file;
}

std::vector<uint8_t> Bytes(const std::string& path) { return testenv::ReadFile(path); }

}  // namespace codectest
