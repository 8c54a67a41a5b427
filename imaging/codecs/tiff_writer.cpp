// The TIFF writer: strips are compressed on up to four cores, each through a
// one-strip TIFF in memory, then stored raw in the output.
#include <algorithm>
#include <atomic>
#include <vector>

#include "imaging/codecs/colour_profile.h"
#include "imaging/codecs/tiff_codec.h"
#include "imaging/codecs/tiff_memory.h"
#include "imaging/parallel.h"

namespace codecs {

namespace {

constexpr int kRowsPerStrip = 64;
constexpr int kMaxThreads = 4;

// Describes both the one-strip files and the final output. The two must agree on samples, bit
// depth and compression, because the output stores the strip bytes unchanged and readers decode
// them by these tags.
void SetFields(TIFF* t, int width, int height, int spp, int compression) {
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(width));
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(height));
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, uint16_t(spp));
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(t, TIFFTAG_COMPRESSION, uint16_t(compression));
  if (spp == 4) {
    const uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(t, TIFFTAG_EXTRASAMPLES, uint16_t(1), extra);
  }
  // An image of 150 rows gets strips of 64, 64 and 22 rows; a temporary file of 22 rows gets a
  // single strip of 22.
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, uint32_t(std::min(height, kRowsPerStrip)));
}

// Rows [y0, y0 + rows) compressed as libtiff would store them in a strip.
bool CompressStrip(const imaging::Raster* r, int y0, int rows, int compression, ByteBuffer* out) {
  const int spp = r->bitsPerPixel == 32 ? 4 : 3;
  std::vector<uint8_t> samples(static_cast<size_t>(r->width) * spp * rows);
  uint8_t* d = samples.data();
  for (int y = y0; y < y0 + rows; ++y) {
    const uint8_t* s = r->row(y);
    for (int x = 0; x < r->width; ++x, s += spp, d += spp) {
      // Raster pixels are stored blue first, while the RGB photometric wants red first.
      d[0] = s[2];
      d[1] = s[1];
      d[2] = s[0];
      if (spp == 4) d[3] = s[3];
    }
  }
  // The buffer and MemFile are declared before the handle so that they are destroyed after it:
  // closing the handle may still write to them.
  ByteBuffer file;
  MemFile f;
  f.out = &file;
  TiffPtr t(OpenMem(&f, "wm"));
  if (!t) return false;
  SetFields(t.get(), r->width, rows, spp, compression);
  if (TIFFWriteEncodedStrip(t.get(), 0, samples.data(), tmsize_t(samples.size())) < 0) return false;
  uint64_t* offsets = nullptr;
  uint64_t* counts = nullptr;
  // libtiff has placed the strip somewhere after the file header, so its position and length are
  // taken from the directory still held in memory. A range reaching past the buffer is refused.
  if (!TIFFGetField(t.get(), TIFFTAG_STRIPOFFSETS, &offsets) ||
      !TIFFGetField(t.get(), TIFFTAG_STRIPBYTECOUNTS, &counts) || !offsets || !counts ||
      offsets[0] + counts[0] > file.size())
    return false;
  out->assign(file.begin() + offsets[0], file.begin() + offsets[0] + counts[0]);
  return true;
}

}  // namespace

CodecStatus EncodeTiff(const imaging::Raster* r, int compression, const CodecJob& job,
                       ByteBuffer* out) {
  if (!r || (r->bitsPerPixel != 24 && r->bitsPerPixel != 32)) return CodecStatus::BadArgument;
  if (compression != COMPRESSION_NONE && compression != COMPRESSION_LZW &&
      compression != COMPRESSION_ADOBE_DEFLATE && compression != COMPRESSION_PACKBITS)
    return CodecStatus::BadArgument;
  out->clear();
  // Rounds up: 150 rows give (150 + 63) / 64 = 3 strips.
  const int strips = (r->height + kRowsPerStrip - 1) / kRowsPerStrip;
  // One slot for each strip, so the threads write to separate buffers without a lock, and the
  // order in which they finish does not matter.
  std::vector<ByteBuffer> encoded(strips);
  std::atomic<bool> failed{false};
  ProgressMeter meter(job, strips);
  // TIFF compression starts afresh at each strip, which is what lets the strips be encoded
  // independently.
  par::ForEach(
      strips, kMaxThreads,
      [&](int s) {
        // After a failure or a stop the remaining strips return at once and leave their slots
        // empty; the two checks after the loop keep such slots out of the output.
        if (failed.load() || job.stopped()) return;
        const int y0 = s * kRowsPerStrip, rows = std::min(kRowsPerStrip, r->height - y0);
        if (!CompressStrip(r, y0, rows, compression, &encoded[s])) failed.store(true);
      },
      [&](int finished) { meter.Step(finished); });  // progress from the calling thread only
  if (job.stopped()) return CodecStatus::Stopped;
  if (failed.load()) return CodecStatus::CannotWrite;
  MemFile f;
  f.out = out;
  TiffPtr t(OpenMem(&f, "wm"));
  if (!t) return CodecStatus::CannotWrite;
  SetFields(t.get(), r->width, r->height, r->bitsPerPixel == 32 ? 4 : 3, compression);
  const IccProfile& srgb = SrgbIccProfile();
  if (!srgb.empty()) TIFFSetField(t.get(), TIFFTAG_ICCPROFILE, uint32_t(srgb.size()), srgb.data());
  // The raw call bypasses the codec, since the bytes are already compressed.
  for (int s = 0; s < strips; ++s)
    if (TIFFWriteRawStrip(t.get(), s, encoded[s].data(), tmsize_t(encoded[s].size())) < 0) {
      out->clear();
      return CodecStatus::CannotWrite;
    }
  // TIFFClose returns no result, so the flush comes first to learn whether the last data and the
  // directory were written.
  const bool flushed = TIFFFlush(t.get()) == 1;
  t.reset();
  if (!flushed) {
    out->clear();
    return CodecStatus::CannotWrite;
  }
  meter.Finish();
  return CodecStatus::Ok;
}

}  // namespace codecs
