/*
 * Turns TGA bytes into a raster and a raster back into TGA bytes. Decoding moves forward through
 * one ByteReader, from header to id field, colour map and pixels, so each step relies on the one
 * before having consumed exactly its own part. Run-length data is expanded into a plain buffer
 * first, after which both kinds share one row loop that deals with origin, palette lookup and
 * channel count. Encoding writes an 18-byte header and then the raster's rows in memory order,
 * packed or plain.
 */
#include "imaging/codecs/tga_codec.h"

#include <cstring>
#include <memory>

#include "imaging/codecs/byte_reader.h"

namespace codecs {

namespace {

struct TgaHeader {
  uint8_t idLength, mapType, imageType;
  uint16_t mapFirst, mapLength;
  uint8_t mapEntryBits;
  uint16_t width, height;
  uint8_t depth, descriptor;
};

// Reads field by field in file order, so padding in the struct does not matter, and stops at the
// first read that fails. The two skipped words are the picture's origin on screen, which has no
// effect on decoding.
bool ReadHeader(ByteReader& in, TgaHeader* h) {
  uint16_t skip;
  return in.U8(&h->idLength) && in.U8(&h->mapType) && in.U8(&h->imageType) &&
         in.U16(&h->mapFirst) && in.U16(&h->mapLength) && in.U8(&h->mapEntryBits) &&
         in.U16(&skip) && in.U16(&skip) && in.U16(&h->width) && in.U16(&h->height) &&
         in.U8(&h->depth) && in.U8(&h->descriptor);
}

// One stored pixel of `bits` bits to B G R A.
void ToBgra(const uint8_t* p, int bits, uint8_t* out) {
  switch (bits) {
    case 8: out[0] = out[1] = out[2] = p[0]; out[3] = 255; break;
    case 15:
    case 16: {
      // Five bits are widened by repeating their top bits below, so the full range is reached: 31
      // becomes 248 | 7 = 255 and 16 becomes 128 | 4 = 132. The top bit of the word is ignored and
      // the pixel is opaque.
      const unsigned v = p[0] | (p[1] << 8);
      const unsigned r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
      out[0] = static_cast<uint8_t>((b << 3) | (b >> 2));
      out[1] = static_cast<uint8_t>((g << 3) | (g >> 2));
      out[2] = static_cast<uint8_t>((r << 3) | (r >> 2));
      out[3] = 255;
      break;
    }
    case 24: out[0] = p[0]; out[1] = p[1]; out[2] = p[2]; out[3] = 255; break;
    default: std::memcpy(out, p, 4); break;
  }
}

// Kind 1 is colour-mapped, 2 true colour and 3 grey; anything else is refused. The depths accepted
// here keep a stored pixel within one to four bytes, which the four-byte pixel buffers further
// down depend on.
bool ValidDepth(const TgaHeader& h, int kind) {
  switch (kind) {
    case 1: return h.mapType == 1 && (h.depth == 8 || h.depth == 16) &&
                   (h.mapEntryBits == 15 || h.mapEntryBits == 16 || h.mapEntryBits == 24 ||
                    h.mapEntryBits == 32);
    case 2: return h.depth == 15 || h.depth == 16 || h.depth == 24 || h.depth == 32;
    case 3: return h.depth == 8;
  }
  return false;
}

// The stored pixels (after run-length decoding) in file order.
bool ReadPixels(ByteReader& in, bool rle, size_t count, int psize, uint8_t* out) {
  const size_t total = count * psize;
  if (!rle) return in.Bytes(out, total);
  size_t done = 0;
  while (done < total) {
    uint8_t head;
    if (!in.U8(&head)) return false;
    // The low seven bits hold the pixel count less one. With psize 3, a head of 0x83 repeats one
    // stored pixel over 12 bytes, while 0x03 is followed by 12 literal bytes. The count is checked
    // against the whole picture, so a packet may cross the end of a row.
    const size_t n = static_cast<size_t>((head & 0x7f) + 1) * psize;
    if (n > total - done) return false;  // run past the end of the picture
    if (head & 0x80) {
      uint8_t px[4];
      if (!in.Bytes(px, psize)) return false;
      for (size_t i = 0; i < n; i += psize) std::memcpy(out + done + i, px, psize);
    } else if (!in.Bytes(out + done, n)) {
      return false;
    }
    done += n;
  }
  return true;
}

}  // namespace

imaging::Raster* DecodeTga(const uint8_t* data, size_t size, const CodecJob& job,
                           CodecStatus* status) {
  *status = CodecStatus::Damaged;
  ByteReader in(data, size);
  TgaHeader h;
  if (!ReadHeader(in, &h) || h.mapType > 1) return nullptr;
  const int kind = h.imageType & 7;
  const bool rle = (h.imageType & 8) != 0;
  // 11 is 8 | 3, so the mask lets through the run-length bit and the two kind bits and refuses
  // types such as 32. Kind 0, a file without a picture, is then turned down by ValidDepth.
  if ((h.imageType & ~11) != 0 || !ValidDepth(h, kind)) return nullptr;
  if (!in.Skip(h.idLength)) return nullptr;
  // Colour map, also skipped when present for true-colour files.
  const int entryBytes = (h.mapEntryBits + 7) / 8;
  std::unique_ptr<uint8_t[]> map;
  if (h.mapType == 1) {
    if (h.mapEntryBits == 0 || h.mapEntryBits > 32) return nullptr;
    if (kind == 1) {
      // Entries are widened to four bytes whatever their stored size, so the lookup below can
      // index by 4. The spare four bytes keep the array from being empty when the map has no
      // entries.
      map.reset(new uint8_t[static_cast<size_t>(h.mapLength) * 4 + 4]);
      for (int i = 0; i < h.mapLength; ++i) {
        // ToBgra reads straight from the reader's memory without a bounds check, so the bytes left
        // must be tested before each entry.
        if (in.left() < static_cast<size_t>(entryBytes)) return nullptr;
        ToBgra(in.Here(), h.mapEntryBits == 15 ? 16 : h.mapEntryBits, &map[i * 4]);
        in.Skip(entryBytes);
      }
    } else if (!in.Skip(static_cast<size_t>(h.mapLength) * entryBytes)) {
      return nullptr;
    }
  }
  if (!imaging::RasterSizeAllowed(h.width, h.height)) {
    *status = CodecStatus::TooLarge;
    return nullptr;
  }
  const int psize = (h.depth + 7) / 8;
  const size_t count = static_cast<size_t>(h.width) * h.height;
  // A plain file must hold every pixel before anything is allocated.
  if (!rle && in.left() < count * psize) return nullptr;
  // One packet covers at most 128 pixels and takes at least 1 + psize bytes. For 1000 pixels of 24
  // bits that is 8 packets of 4 bytes, so fewer than 32 bytes left cannot fill the picture.
  if (rle && in.left() < (count + 127) / 128 * (1 + psize)) return nullptr;  // densest runs
  // Plain files are read in place; run-length files are expanded first.
  std::unique_ptr<uint8_t[]> expanded;
  const uint8_t* pix = in.Here();
  if (rle) {
    expanded.reset(new (std::nothrow) uint8_t[count * psize]);
    if (!expanded) {
      *status = CodecStatus::TooLarge;
      return nullptr;
    }
    if (!ReadPixels(in, rle, count, psize, expanded.get())) return nullptr;
    pix = expanded.get();
  }
  const int alphaBits = h.descriptor & 15;
  // Four stored channels are not enough: the descriptor must also declare alpha bits. With none
  // declared the raster is RGB and the fourth byte is dropped.
  const bool alpha = alphaBits > 0 && ((kind == 2 && h.depth == 32) ||
                                       (kind == 1 && h.mapEntryBits == 32));
  imaging::RasterPtr r(NewDecodedRaster(h.width, h.height, alpha));
  if (!r) {
    *status = CodecStatus::TooLarge;
    return nullptr;
  }
  const bool topDown = (h.descriptor & 0x20) != 0, rightToLeft = (h.descriptor & 0x10) != 0;
  const int outBytes = r->bytesPerPixel();
  ProgressMeter meter(job, h.height);
  for (int fy = 0; fy < h.height; ++fy) {
    if (!meter.Step(fy)) {
      *status = CodecStatus::Stopped;
      return nullptr;
    }
    const uint8_t* src = &pix[static_cast<size_t>(fy) * h.width * psize];
    // Row 0 of the raster is the top. In a bottom-up file of height 10, file row 0 goes to raster
    // row 9.
    uint8_t* dst = r->row(topDown ? fy : h.height - 1 - fy);
    // Holds for 24-bit pixels into RGB and 32-bit pixels into RGBA. A 32-bit file without alpha
    // has psize 4 against 3 output bytes and takes the pixel loop.
    if (kind == 2 && !rightToLeft && psize == outBytes) {  // stored as the raster keeps it
      std::memcpy(dst, src, static_cast<size_t>(h.width) * psize);
      continue;
    }
    for (int fx = 0; fx < h.width; ++fx, src += psize) {
      uint8_t bgra[4];
      if (kind == 1) {
        const unsigned index = psize == 1 ? src[0] : (src[0] | (src[1] << 8));
        // Indices count from mapFirst while the array counts from 0: with mapFirst 16 and 16
        // entries, 16 to 31 are valid and 20 reads entry 4. An index outside the map fails the
        // whole file as damaged.
        if (index < h.mapFirst || index - h.mapFirst >= h.mapLength) return nullptr;
        std::memcpy(bgra, &map[(index - h.mapFirst) * 4], 4);
      } else {
        ToBgra(src, h.depth, bgra);
      }
      const int x = rightToLeft ? h.width - 1 - fx : fx;
      std::memcpy(dst + static_cast<size_t>(x) * outBytes, bgra, outBytes);
    }
  }
  meter.Finish();
  *status = CodecStatus::Ok;
  return r.release();
}

namespace {

// Called once per row, so packets never cross a row's end. Packets stop at 128 pixels because the
// count less one has to fit in seven bits.
void PutRleRow(const uint8_t* row, int width, int psize, ByteBuffer* out) {
  int x = 0;
  auto same = [&](int a, int b) { return std::memcmp(row + a * psize, row + b * psize, psize) == 0; };
  while (x < width) {
    int run = 1;
    while (x + run < width && run < 128 && same(x, x + run)) ++run;
    if (run >= 2) {
      PutU8(out, static_cast<uint8_t>(0x80 | (run - 1)));
      PutBytes(out, row + x * psize, psize);
      x += run;
      continue;
    }
    // The literal stretch grows until the next pixel starts a pair, which is left for a run. A B C
    // C C is written as 0x01 A B and then 0x82 C.
    int lit = 1;
    while (x + lit < width && lit < 128 && !(x + lit + 1 < width && same(x + lit, x + lit + 1)))
      ++lit;
    PutU8(out, static_cast<uint8_t>(lit - 1));
    PutBytes(out, row + x * psize, static_cast<size_t>(lit) * psize);
    x += lit;
  }
}

}  // namespace

CodecStatus EncodeTga(const imaging::Raster* r, bool rle, const CodecJob& job, ByteBuffer* out) {
  if (!r || (r->bitsPerPixel != 24 && r->bitsPerPixel != 32) || r->width > 65535 ||
      r->height > 65535)
    return CodecStatus::BadArgument;
  const int psize = r->bytesPerPixel();
  out->clear();
  // The halving for run-length output is only a guess to save reallocations; the buffer still
  // grows if the rows pack badly.
  out->reserve(18 + static_cast<size_t>(r->width) * r->height * psize / (rle ? 2 : 1));
  const uint8_t head[3] = {0, 0, static_cast<uint8_t>(rle ? 10 : 2)};
  PutBytes(out, head, 3);
  for (int i = 0; i < 5; ++i) PutU8(out, 0);  // no colour map
  base::PutLe16(out, 0);
  base::PutLe16(out, 0);
  base::PutLe16(out, static_cast<uint16_t>(r->width));
  base::PutLe16(out, static_cast<uint16_t>(r->height));
  PutU8(out, static_cast<uint8_t>(r->bitsPerPixel));
  // The low four bits give the number of alpha bits. DecodeTga keeps alpha only when they are not
  // zero, so the 8 is needed for a round trip.
  PutU8(out, r->bitsPerPixel == 32 ? 8 : 0);  // bottom-left origin
  ProgressMeter meter(job, r->height);
  for (int m = 0; m < r->height; ++m) {  // memory rows run bottom-up, as stored
    if (!meter.Step(m)) {
      out->clear();
      return CodecStatus::Stopped;
    }
    const uint8_t* row = r->bits + static_cast<size_t>(m) * r->rowBytes;
    if (rle)
      PutRleRow(row, r->width, psize, out);
    else
      PutBytes(out, row, static_cast<size_t>(r->width) * psize);
  }
  meter.Finish();
  return CodecStatus::Ok;
}

}  // namespace codecs
