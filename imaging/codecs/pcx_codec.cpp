/*
 * Reads and writes run-length encoded PCX pictures. Decoding checks the header, the line length
 * and the data size before it allocates the raster, then expands one scan line with all its planes
 * at a time and turns it into B G R (A) pixels, directly or through a palette. Its status starts
 * as Damaged, so a plain null return reports that, and other outcomes set their own value first.
 * Encoding writes the header, then each row as separate R, G and B planes.
 */
#include "imaging/codecs/pcx_codec.h"

#include <cstring>
#include <memory>
#include <vector>

#include "base/little_endian.h"
#include "imaging/codecs/byte_reader.h"

namespace codecs {

namespace {

constexpr size_t kHeaderSize = 128;

struct PcxHeader {
  uint8_t maker, version, encoding, bits;
  uint16_t xmin, ymin, xmax, ymax;
  uint8_t palette16[48];
  uint8_t planes;
  uint16_t bytesPerLine;
};

// Reads the fields in file order, so the sequence of calls is the layout. The resolution and
// reserved byte are read only to step over them; the fields end at byte 68 and the seek skips the
// rest of the header.
bool ReadHeader(ByteReader& in, PcxHeader* h) {
  uint16_t dpi;
  uint8_t reserved;
  if (!(in.U8(&h->maker) && in.U8(&h->version) && in.U8(&h->encoding) && in.U8(&h->bits) &&
        in.U16(&h->xmin) && in.U16(&h->ymin) && in.U16(&h->xmax) && in.U16(&h->ymax) &&
        in.U16(&dpi) && in.U16(&dpi) && in.Bytes(h->palette16, 48) && in.U8(&reserved) &&
        in.U8(&h->planes) && in.U16(&h->bytesPerLine)))
    return false;
  return in.Seek(kHeaderSize);
}

// Continuous run-length decoder; runs may cross scan lines but not the end.
class RleStream {
 public:
  explicit RleStream(ByteReader& in) : in_(in) {}
  // Fills exactly n bytes. What is left of a run stays in run_ and value_ for the next call, which
  // is how a run crosses from one line to the next.
  bool Line(uint8_t* out, size_t n) {
    size_t done = 0;
    while (done < n) {
      if (run_ == 0) {
        uint8_t c;
        if (!in_.U8(&c)) return false;
        // Two set top bits mark a count: C5 20 gives five bytes of 20, while 41 stands for itself.
        // A count of zero uses up its value byte and yields nothing.
        if ((c & 0xC0) == 0xC0) {
          run_ = c & 0x3F;
          if (!in_.U8(&value_)) return false;
        } else {
          run_ = 1;
          value_ = c;
        }
      }
      const size_t take = run_ < n - done ? run_ : n - done;
      std::memset(out + done, value_, take);
      done += take;
      run_ -= take;
    }
    return true;
  }
  size_t pendingRun() const { return run_; }

 private:
  ByteReader& in_;
  size_t run_ = 0;
  uint8_t value_ = 0;
};

// Palette of B G R entries for an indexed file of `indexBits` bits.
void BuildPalette(const PcxHeader& h, const uint8_t* data, size_t size, int indexBits,
                  uint8_t pal[256][3]) {
  // The grey ramp remains for an 8-bit file that has no palette at its end.
  for (int i = 0; i < 256; ++i) pal[i][0] = pal[i][1] = pal[i][2] = static_cast<uint8_t>(i);
  if (indexBits == 8) {
    // The palette is the last 769 bytes: the marker 0C, then 256 entries of R G B, swapped here to
    // B G R. The size test keeps it from overlapping the header.
    if (size >= kHeaderSize + 769 && data[size - 769] == 0x0C)
      for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c) pal[i][2 - c] = data[size - 768 + i * 3 + c];
    return;
  }
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) pal[i][2 - c] = h.palette16[i * 3 + c];
  bool blank = true;
  for (int i = 0; i < 6; ++i) blank = blank && h.palette16[i] == 0;
  if (indexBits == 1 && blank) {  // old monochrome files leave the palette empty
    std::memset(pal[0], 0, 3);
    std::memset(pal[1], 255, 3);
  }
}

}  // namespace

imaging::Raster* DecodePcx(const uint8_t* data, size_t size, const CodecJob& job,
                           CodecStatus* status) {
  *status = CodecStatus::Damaged;
  ByteReader in(data, size);
  PcxHeader h;
  if (!ReadHeader(in, &h) || h.maker != 0x0A || h.encoding != 1) return nullptr;
  if (h.xmax < h.xmin || h.ymax < h.ymin) return nullptr;
  // The bounds are inclusive: 0 to 639 is 640 pixels.
  const int width = h.xmax - h.xmin + 1, height = h.ymax - h.ymin + 1;
  const int b = h.bits, p = h.planes;
  const bool direct = b == 8 && (p == 3 || p == 4);
  const bool indexed = (b == 1 && p >= 1 && p <= 4) || ((b == 2 || b == 4 || b == 8) && p == 1);
  if (!direct && !indexed) {
    *status = CodecStatus::Unsupported;
    return nullptr;
  }
  // Each plane's line must hold the full width, or the pixel loop would read beyond it. Ten pixels
  // of 1 bit need 2 bytes.
  if (h.bytesPerLine < (static_cast<size_t>(width) * b + 7) / 8) return nullptr;
  if (!imaging::RasterSizeAllowed(width, height)) {
    *status = CodecStatus::TooLarge;
    return nullptr;
  }
  const size_t lineBytes = static_cast<size_t>(p) * h.bytesPerLine;
  // One two-byte run yields at most 63 bytes: refuse files too short to hold the picture.
  if ((in.left() + 1) / 2 * 63 < lineBytes * height) return nullptr;
  uint8_t pal[256][3];
  if (indexed) BuildPalette(h, data, size, b * p, pal);
  // Only a direct file with four planes has alpha; four 1-bit planes are the bits of a palette
  // index.
  imaging::RasterPtr r(NewDecodedRaster(width, height, p == 4 && direct));
  if (!r) {
    *status = CodecStatus::TooLarge;
    return nullptr;
  }
  std::vector<uint8_t> line(lineBytes);
  RleStream rle(in);
  ProgressMeter meter(job, height);
  const int outBytes = r->bytesPerPixel();
  for (int y = 0; y < height; ++y) {
    if (!meter.Step(y)) {
      *status = CodecStatus::Stopped;
      return nullptr;
    }
    if (!rle.Line(line.data(), lineBytes)) return nullptr;
    uint8_t* dst = r->row(y);
    const uint8_t* plane = line.data();
    for (int x = 0; x < width; ++x, dst += outBytes) {
      if (direct) {
        // Planes 0, 1, 2 are R, G, B and go to bytes 2, 1, 0; a fourth plane goes to byte 3.
        for (int c = 0; c < p; ++c) dst[c < 3 ? 2 - c : 3] = plane[c * h.bytesPerLine + x];
        continue;
      }
      unsigned index = 0;
      // Plane c supplies bit c of the index, leftmost pixel in the highest bit: pixel 10 is in
      // byte 1, shifted down by 5.
      if (b == 1) {
        for (int c = 0; c < p; ++c)
          index |= ((plane[c * h.bytesPerLine + (x >> 3)] >> (7 - (x & 7))) & 1u) << c;
      } else {
        const int perByte = 8 / b;
        // The leftmost pixel sits in the high bits: with 4 bits, pixel 0 is shifted by 4 and pixel
        // 1 by 0.
        const int shift = (perByte - 1 - x % perByte) * b;
        index = (plane[x / perByte] >> shift) & ((1u << b) - 1);
      }
      std::memcpy(dst, pal[index], 3);
    }
  }
  if (rle.pendingRun() != 0) return nullptr;  // a run past the end of the picture
  meter.Finish();
  *status = CodecStatus::Ok;
  return r.release();
}

namespace {

// Runs stop at 63, the most a count byte can hold. A single byte of C0 or more would read as a
// count, so it gets a count of one: C8 is written as C1 C8, while 41 goes out alone.
void PutRlePlane(const uint8_t* src, size_t n, ByteBuffer* out) {
  size_t i = 0;
  while (i < n) {
    size_t run = 1;
    while (i + run < n && run < 63 && src[i + run] == src[i]) ++run;
    if (run > 1 || src[i] >= 0xC0) out->push_back(static_cast<uint8_t>(0xC0 | run));
    out->push_back(src[i]);
    i += run;
  }
}

}  // namespace

CodecStatus EncodePcx(const imaging::Raster* r, const CodecJob& job, ByteBuffer* out) {
  if (!r || (r->bitsPerPixel != 24 && r->bitsPerPixel != 32) || r->width > 65535 ||
      r->height > 65535)
    return CodecStatus::BadArgument;
  // Lines are padded to an even length: 5 becomes 6. The pad byte stays zero because the row loop
  // overwrites only the first width bytes of plane.
  const size_t bpl = (static_cast<size_t>(r->width) + 1) & ~size_t(1);
  out->assign(kHeaderSize, 0);
  // This points into out, so the header must be complete before pixel data is appended, which may
  // move the buffer.
  uint8_t* h = out->data();
  h[0] = 0x0A;
  h[1] = 5;
  h[2] = 1;
  h[3] = 8;
  auto put16 = [h](int at, unsigned v) { base::SetLe16(h + at, static_cast<uint16_t>(v)); };
  put16(8, r->width - 1);
  put16(10, r->height - 1);
  put16(12, 72);
  put16(14, 72);
  h[65] = 3;
  put16(66, static_cast<unsigned>(bpl));
  put16(68, 1);
  std::vector<uint8_t> plane(bpl, 0);
  const int bytes = r->bytesPerPixel();
  ProgressMeter meter(job, r->height);
  for (int y = 0; y < r->height; ++y) {
    if (!meter.Step(y)) {
      out->clear();
      return CodecStatus::Stopped;
    }
    const uint8_t* row = r->row(y);
    for (int c = 2; c >= 0; --c) {  // planes R, G, B
      for (int x = 0; x < r->width; ++x) plane[x] = row[x * bytes + c];
      PutRlePlane(plane.data(), bpl, out);
    }
  }
  meter.Finish();
  return CodecStatus::Ok;
}

}  // namespace codecs
