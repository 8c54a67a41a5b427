// The PNG writer: Up-filtered rows deflated in bands on up to four cores.
// Each band is raw deflate primed with the last 32 KiB of the band before
// and ended with a sync flush, so the bands joined are one zlib stream.
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "imaging/codecs/png_codec.h"
#include "imaging/parallel.h"

namespace codecs {

namespace {

constexpr int kBandRows = 128;
constexpr int kMaxThreads = 4;
// Deflate matches reach back at most this far, so a longer dictionary would gain nothing.
constexpr size_t kWindow = 32768;
constexpr size_t kChunkBytes = 1 << 20;  // largest IDAT chunk written

// Filter byte 2 (Up) and the differences to the row above, in R G B (A) order.
void FilterRow(const imaging::Raster* r, int y, uint8_t* out) {
  const int ch = r->bitsPerPixel == 32 ? 4 : 3;
  const uint8_t* cur = r->row(y);
  const uint8_t* above = y > 0 ? r->row(y - 1) : nullptr;
  *out++ = 2;
  for (int x = 0; x < r->width; ++x, cur += ch, out += ch) {
    const uint8_t a[4] = {above ? above[2] : uint8_t(0), above ? above[1] : uint8_t(0),
                          above ? above[0] : uint8_t(0), above && ch == 4 ? above[3] : uint8_t(0)};
    out[0] = static_cast<uint8_t>(cur[2] - a[0]);
    out[1] = static_cast<uint8_t>(cur[1] - a[1]);
    out[2] = static_cast<uint8_t>(cur[0] - a[2]);
    if (ch == 4) out[3] = static_cast<uint8_t>(cur[3] - a[3]);
    if (above) above += ch;
  }
}

struct Band {
  std::vector<uint8_t> filtered;  // this band's filtered rows
  std::vector<uint8_t> deflated;
  uLong adler = 1;
};

void FilterBand(const imaging::Raster* r, int band, Band* b) {
  const size_t rowBytes = 1 + size_t(r->width) * (r->bitsPerPixel / 8);
  const int y0 = band * kBandRows, rows = std::min(kBandRows, r->height - y0);
  b->filtered.resize(rowBytes * rows);
  for (int i = 0; i < rows; ++i) FilterRow(r, y0 + i, &b->filtered[rowBytes * i]);
}

// Deflates band b; prior (may be null) is the band before, for the window.
bool DeflateBand(Band* b, const Band* prior, bool last) {
  // Negative window bits select raw deflate, with no header or checksum per band. EncodePng writes
  // one of each around the joined bands.
  z_stream z{};
  if (deflateInit2(&z, 4, Z_DEFLATED, -15, 8, Z_FILTERED) != Z_OK) return false;
  // The dictionary must be set before the first deflate call. It holds the filtered bytes a
  // decoder will have just produced when it reaches this band, so matches may point back across
  // the seam.
  if (prior) {
    const size_t n = std::min(kWindow, prior->filtered.size());
    deflateSetDictionary(&z, prior->filtered.data() + prior->filtered.size() - n, uInt(n));
  }
  // deflateBound reckons with a single finishing call; the extra bytes leave room for the empty
  // block a sync flush appends.
  b->deflated.resize(deflateBound(&z, uLong(b->filtered.size())) + 16);
  z.next_in = b->filtered.data();
  z.avail_in = uInt(b->filtered.size());
  z.next_out = b->deflated.data();
  z.avail_out = uInt(b->deflated.size());
  // A sync flush ends on a byte boundary without marking the stream's end, so the next band can
  // follow directly. Z_FINISH on the last band sets the final-block mark.
  const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
  const bool good = last ? rc == Z_STREAM_END : (rc == Z_OK && z.avail_in == 0);
  b->deflated.resize(b->deflated.size() - z.avail_out);
  deflateEnd(&z);
  // Each band's sum starts from 1, as adler32_combine expects, so the sums can be made in parallel
  // and joined later.
  b->adler = adler32(1, b->filtered.data(), uInt(b->filtered.size()));
  return good;
}

// PNG and the zlib trailer both store numbers with the high byte first.
void Put32(ByteBuffer* out, uint32_t v) {
  const uint8_t b[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
  out->insert(out->end(), b, b + 4);
}

// The length counts the data alone, while the CRC covers type and data; hence the position is
// taken after the length is written.
void PutChunk(ByteBuffer* out, const char* type, const uint8_t* data, size_t n) {
  Put32(out, uint32_t(n));
  const size_t at = out->size();
  out->insert(out->end(), type, type + 4);
  if (n) out->insert(out->end(), data, data + n);
  Put32(out, uint32_t(crc32(0, out->data() + at, uInt(n + 4))));
}

// sRGB with perceptual intent, and the gAMA and cHRM values the PNG
// standard gives for it, for readers that know only those.
void PutSrgbChunks(ByteBuffer* out) {
  const uint8_t intent = 0;
  PutChunk(out, "sRGB", &intent, 1);
  ByteBuffer gama, chrm;
  Put32(&gama, 45455);
  PutChunk(out, "gAMA", gama.data(), gama.size());
  for (uint32_t v : {31270u, 32900u, 64000u, 33000u, 30000u, 60000u, 15000u, 6000u}) Put32(&chrm, v);
  PutChunk(out, "cHRM", chrm.data(), chrm.size());
}

}  // namespace

CodecStatus EncodePng(const imaging::Raster* r, const CodecJob& job, ByteBuffer* out) {
  if (!r || (r->bitsPerPixel != 24 && r->bitsPerPixel != 32) || r->width <= 0 || r->height <= 0)
    return CodecStatus::BadArgument;
  if (uint64_t(r->width) * (r->bitsPerPixel / 8) + 1 > UINT32_MAX / kBandRows)
    return CodecStatus::BadArgument;
  out->clear();
  const int bands = (r->height + kBandRows - 1) / kBandRows;
  std::vector<Band> band(bands);
  // Filtering first (each band needs the filtered band before it), then deflate.
  std::atomic<bool> failed{false};
  ProgressMeter meter(job, int64_t(bands) * 2);
  auto parallel = [&](auto&& step, int base) {
    par::ForEach(
        bands, kMaxThreads,
        [&](int b) {
          if (failed.load() || job.stopped()) return;
          if (!step(b)) failed.store(true);
        },
        [&](int finished) { meter.Step(base + finished); });
  };
  parallel([&](int b) { FilterBand(r, b, &band[b]); return true; }, 0);
  if (!job.stopped() && !failed.load())
    parallel([&](int b) { return DeflateBand(&band[b], b ? &band[b - 1] : nullptr, b == bands - 1); },
             bands);
  if (job.stopped()) return CodecStatus::Stopped;
  if (failed.load()) return CodecStatus::CannotWrite;

  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out->insert(out->end(), kSignature, kSignature + 8);
  ByteBuffer ihdr;
  Put32(&ihdr, uint32_t(r->width));
  Put32(&ihdr, uint32_t(r->height));
  ihdr.insert(ihdr.end(), {8, uint8_t(r->bitsPerPixel == 32 ? 6 : 2), 0, 0, 0});
  PutChunk(out, "IHDR", ihdr.data(), ihdr.size());
  PutSrgbChunks(out);
  // The zlib stream: header, the bands, the Adler-32 of everything filtered.
  ByteBuffer stream = {0x78, 0x5E};
  uLong adler = 1;
  size_t total = 2 + 4;
  for (const Band& b : band) total += b.deflated.size();
  stream.reserve(total);
  for (const Band& b : band) {
    stream.insert(stream.end(), b.deflated.begin(), b.deflated.end());
    adler = adler32_combine(adler, b.adler, z_off_t(b.filtered.size()));
  }
  Put32(&stream, uint32_t(adler));
  for (size_t at = 0; at < stream.size(); at += kChunkBytes)
    PutChunk(out, "IDAT", stream.data() + at, std::min(kChunkBytes, stream.size() - at));
  PutChunk(out, "IEND", nullptr, 0);
  meter.Finish();
  return CodecStatus::Ok;
}

}  // namespace codecs
