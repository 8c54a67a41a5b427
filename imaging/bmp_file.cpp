// The standard BMP file: reader for 1, 4, 8, 16, 24 and 32 bits, BI_RGB,
// BI_RLE8, BI_RLE4 and BI_BITFIELDS, bottom-up and top-down, info headers of
// 40 to 124 bytes; writer for 24-bit, 32-bit with alpha and 8-bit indexed.
// Every read is checked against the buffer; damaged files give null.
#include "imaging/bmp_file.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/little_endian.h"
#include "imaging/pixel.h"

namespace imaging {

namespace {

// Turns BMP bytes into rasters and rasters into BMP bytes. Reading runs in a fixed order:
// ParseInfo fills a Layout from header, masks and palette, then Decode settles whether alpha is
// kept, checks that the data is long enough, allocates the raster and fills it through ReadPlain
// or ReadRle. Writing builds the whole file in a byte vector, headers first, and the file variants
// pass that vector on only when encoding succeeded.
constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3, kAlphaBitfields = 6;

using base::GetLe16;
using base::GetLe32;

// One colour field of a pixel value: shift is the mask's lowest set bit and max the field's
// largest value, which get() stretches to 0..255. A max of 0 marks an absent channel.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;
  void set(uint32_t m) {
    mask = m;
    shift = 0;
    max = 0;
    // The scan below ends only because some bit is set, so a zero mask has to leave here.
    if (!m) return;
    while (!((m >> shift) & 1)) ++shift;
    max = m >> shift;
  }
  int get(uint32_t v) const {
    if (!max) return 0;
    // Rounded scaling: mask 0x7C00 has max 31, so a field of 16 gives (4080 + 15) / 31 = 132. The
    // product needs 64 bits because a mask may be up to 32 bits wide.
    return int((uint64_t((v & mask) >> shift) * 255 + max / 2) / max);
  }
};

struct Layout {
  int width = 0, height = 0;  // height positive
  bool topDown = false;
  int bpp = 0;
  uint32_t compression = 0;
  Channel r, g, b, a;
  std::vector<uint32_t> palette;  // pixel words, opaque
  // ParseInfo counts this from the info header; NU_GetBITMAPMemory replaces it with an offset from
  // the start of the file. It must match the data pointer given to Decode.
  size_t dataOffset = 0;
};

// Parses the info header at data[0..size); the palette follows the header
// (and the three masks of a 40-byte BI_BITFIELDS header).
bool ParseInfo(const uint8_t* data, size_t size, Layout* L) {
  if (size < 40) return false;
  const uint32_t hs = GetLe32(data);
  if (hs < 40 || hs > 124 || hs > size) return false;
  const int32_t w = int32_t(GetLe32(data + 4)), h = int32_t(GetLe32(data + 8));
  const uint16_t planes = GetLe16(data + 12), bpp = GetLe16(data + 14);
  const uint32_t comp = GetLe32(data + 16), used = GetLe32(data + 32);
  // INT32_MIN is refused because the negation below would overflow.
  if (planes != 1 || w <= 0 || h == 0 || h == INT32_MIN) return false;
  L->width = w;
  L->height = h < 0 ? -h : h;
  L->topDown = h < 0;
  L->bpp = bpp;
  // Both mask layouts become one value for later code; comp keeps the original, which still
  // decides how many masks there are.
  L->compression = comp == kAlphaBitfields ? kBitfields : comp;
  if (!RasterSizeAllowed(L->width, L->height)) return false;
  const bool ok =
      (comp == kRgb && (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32)) ||
      (comp == kRle8 && bpp == 8) || (comp == kRle4 && bpp == 4) ||
      ((comp == kBitfields || comp == kAlphaBitfields) && (bpp == 16 || bpp == 32));
  if (!ok || (L->topDown && (comp == kRle8 || comp == kRle4))) return false;
  size_t pos = hs;
  if (L->compression == kBitfields) {
    const size_t masks = comp == kAlphaBitfields ? 16 : 12;
    const uint8_t* m = data + 40;
    // Headers of 52 bytes or more (56 with the alpha mask) contain the masks, while after a
    // 40-byte header they follow it. Both cases put them at offset 40, but only the second moves
    // pos on.
    if (hs < 40 + masks) {
      if (pos + masks > size) return false;
      pos += masks;
    }
    L->r.set(GetLe32(m));
    L->g.set(GetLe32(m + 4));
    L->b.set(GetLe32(m + 8));
    if (hs >= 56 || comp == kAlphaBitfields) L->a.set(GetLe32(m + 12));
  } else if (bpp == 16) {
    // Without masks, 16-bit pixels are five bits per colour and the top bit is ignored.
    L->r.set(0x7C00);
    L->g.set(0x03E0);
    L->b.set(0x001F);
  } else if (bpp == 32) {
    L->r.set(0xFF0000);
    L->g.set(0xFF00);
    L->b.set(0xFF);
  }
  if (bpp <= 8) {
    const size_t full = size_t(1) << bpp;
    // A count of 0 means the full palette, such as 16 entries at 4 bits.
    size_t n = used ? std::min<size_t>(used, full) : full;
    n = std::min(n, (size - pos) / 4);  // a short palette is read as far as it goes
    if (n == 0) return false;
    // Sized for every index the bit depth can express, so pixel data may name an entry the file
    // left out; such entries are opaque black.
    L->palette.assign(full, 0xFF000000u);
    for (size_t i = 0; i < n; ++i) L->palette[i] = (GetLe32(data + pos + 4 * i) & 0xFFFFFFu) | 0xFF000000u;
    pos += 4 * n;
  }
  L->dataOffset = pos;
  return true;
}

void PutWord(Raster* r, int x, int y, uint32_t word) {
  pix::StoreAny(r->pixel(x, y), r->bitsPerPixel, pix::FromWord(word));
}

bool ReadPlain(const uint8_t* data, size_t size, const Layout& L, Raster* r) {
  // Rows are padded to four bytes: 5 pixels at 24 bits are 120 bits, which take 16 bytes.
  const size_t rowBytes = ((size_t(L.width) * L.bpp + 31) / 32) * 4;
  // Dividing the remaining bytes avoids a product of rowBytes and height that could overflow.
  if (L.dataOffset > size || (size - L.dataOffset) / rowBytes < size_t(L.height)) return false;
  for (int row = 0; row < L.height; ++row) {
    const uint8_t* p = data + L.dataOffset + size_t(row) * rowBytes;
    const int y = L.topDown ? row : L.height - 1 - row;
    uint8_t* out = r->row(y);
    if (L.bpp == 24) {
      // A 24-bit file never gets an alpha mask, so Decode made a 24-bit raster and the rows copy
      // over unchanged.
      std::memcpy(out, p, size_t(L.width) * 3);
      continue;
    }
    for (int x = 0; x < L.width; ++x) {
      if (L.bpp <= 8) {
        const size_t bit = size_t(x) * L.bpp;
        // The leftmost pixel sits in the high bits: at 4 bits, x = 3 is bit 12, so byte 1 shifted
        // by 0, its low half.
        const int idx = (p[bit / 8] >> (8 - L.bpp - int(bit % 8))) & ((1 << L.bpp) - 1);
        PutWord(r, x, y, L.palette[size_t(idx)]);
        continue;
      }
      const uint32_t v = L.bpp == 16 ? GetLe16(p + 2 * size_t(x)) : GetLe32(p + 4 * size_t(x));
      const int a = L.a.mask ? L.a.get(v) : 255;
      pix::StoreAny(out + size_t(x) * r->bytesPerPixel(), r->bitsPerPixel,
                    {L.b.get(v), L.g.get(v), L.r.get(v), a});
    }
  }
  return true;
}

// Run-length data; pixels that the runs skip stay zero.
bool ReadRle(const uint8_t* data, size_t size, const Layout& L, Raster* r) {
  if (L.dataOffset >= size) return false;
  const uint8_t* p = data + L.dataOffset;
  const uint8_t* end = data + size;
  const bool four = L.compression == kRle4;
  int x = 0, row = 0;  // row counted from the bottom
  // Pixels beyond the right edge or above the top row are dropped, and x stops just past the edge,
  // so overlong runs cannot write outside the raster.
  auto put = [&](int idx) {
    if (x < L.width && row < L.height)
      PutWord(r, x, L.height - 1 - row, L.palette[size_t(idx) & (four ? 15 : 255)]);
    if (x <= L.width) ++x;
  };
  while (end - p >= 2) {
    const int n = p[0], c = p[1];
    p += 2;
    if (n > 0) {
      // In 4-bit data the two halves of c alternate, high half first: n = 5 with c = 0x12 gives 1
      // 2 1 2 1.
      for (int i = 0; i < n; ++i) put(four ? ((i & 1) ? c & 15 : c >> 4) : c);
    } else if (c == 0) {
      x = 0;
      ++row;
    } else if (c == 1) {
      return true;
    } else if (c == 2) {
      if (end - p < 2) return false;
      // A skip moves right by the first byte and up by the second, without writing pixels.
      x = std::min(x + p[0], L.width);
      row += p[1];
      p += 2;
    } else {
      // Literal indices are padded to an even byte count: 5 pixels at 4 bits take 3 bytes, then
      // one of padding. The step below is capped because that padding may be absent at the end of
      // the data.
      const size_t bytes = four ? (size_t(c) + 1) / 2 : size_t(c);
      const size_t padded = (bytes + 1) & ~size_t(1);
      if (size_t(end - p) < bytes) return false;
      for (int i = 0; i < c; ++i) put(four ? ((i & 1) ? p[i / 2] & 15 : p[i / 2] >> 4) : p[i]);
      p += std::min(padded, size_t(end - p));
    }
    // row may equal the height, since an end marker can follow the last line end; beyond that
    // nothing more can be drawn.
    if (row > L.height) return true;
  }
  return row >= L.height - 1;  // tolerate a missing end marker on the last row only
}

// A 32-bit BI_RGB file carries alpha unless every fourth byte is zero.
bool AlphaInUse(const uint8_t* data, size_t size, const Layout& L) {
  if (L.bpp != 32 || L.compression != kRgb) return L.a.mask != 0;
  const size_t total = size_t(L.width) * L.height;
  if (L.dataOffset > size || (size - L.dataOffset) / 4 < total) return false;
  for (size_t i = 0; i < total; ++i)
    if (data[L.dataOffset + 4 * i + 3]) return true;
  return false;
}

// Checked before the raster is allocated: plain rows must all be present;
// a run-length pair yields at most 255 pixels, and over 4 Mpx that density
// holds even where skip codes leave parts blank.
bool DataCanHoldPixels(size_t size, const Layout& L) {
  if (L.dataOffset >= size) return false;
  const uint64_t data = size - L.dataOffset;
  if (L.compression != kRle8 && L.compression != kRle4) {
    const uint64_t rowBytes = ((uint64_t(L.width) * L.bpp + 31) / 32) * 4;
    return data / rowBytes >= uint64_t(L.height);
  }
  const uint64_t pixels = uint64_t(L.width) * L.height;
  // Above the limit, 4000 x 4000 pixels need at least 62746 pairs, or 125492 bytes.
  return pixels <= (uint64_t(1) << 22) || data / 2 * 255 >= pixels;
}

Raster* Decode(const uint8_t* data, size_t size, const Layout& layout, bool allowAlpha) {
  Layout L = layout;
  bool alpha = false;
  if (allowAlpha && L.bpp == 32 && L.compression == kRgb) {
    alpha = AlphaInUse(data, size, L);
    // Set only after the scan found a nonzero fourth byte; ReadPlain then reads alpha through this
    // mask.
    if (alpha) L.a.set(0xFF000000u);
  } else if (allowAlpha) {
    alpha = L.a.mask != 0;
  }
  // With the mask cleared, ReadPlain gives every pixel alpha 255.
  if (!allowAlpha) L.a.set(0);
  if (!DataCanHoldPixels(size, L)) return nullptr;
  RasterPtr r(NewRaster(L.width, L.height, alpha ? 32 : 24));
  if (!r) return nullptr;
  const bool ok = (L.compression == kRle8 || L.compression == kRle4) ? ReadRle(data, size, L, r.get())
                                                                     : ReadPlain(data, size, L, r.get());
  // The smart pointer frees the raster when reading fails; on success the caller owns it.
  return ok ? r.release() : nullptr;
}

}  // namespace

Raster* NU_GetBITMAPMemory(const uint8_t* data, size_t size) {
  if (!data || size < 14 + 40 || data[0] != 'B' || data[1] != 'M') return nullptr;
  Layout L;
  if (!ParseInfo(data + 14, size - 14, &L)) return nullptr;
  // The file header's own offset replaces the one ParseInfo worked out, so a gap before the rows
  // is allowed.
  const size_t off = GetLe32(data + 10);
  if (off < 14 + 40 || off >= size) return nullptr;
  L.dataOffset = off;
  return Decode(data, size, L, true);
}

Raster* NU_GetBITMAPFile(const char* path) {
  std::vector<uint8_t> bytes;
  if (!path || !base::ReadWholeFile(path, &bytes, size_t(1) << 30)) return nullptr;
  return NU_GetBITMAPMemory(bytes.data(), bytes.size());
}

// There is no file header here, so the rows must start right after the palette or masks, where
// ParseInfo stopped. Alpha is turned off, which makes the result always 24-bit.
Raster* DIBHandletoRGBBitmap(const uint8_t* packed, size_t size) {
  if (!packed) return nullptr;
  Layout L;
  if (!ParseInfo(packed, size, &L)) return nullptr;
  return Decode(packed, size, L, false);
}

namespace {

// File header and info header; header bytes 40 or 108 (with masks).
void PutHeaders(std::vector<uint8_t>& v, int w, int h, int bpp, uint32_t headerBytes, uint32_t paletteBytes,
                uint32_t imageBytes) {
  const uint32_t off = 14 + headerBytes + paletteBytes;
  v.push_back('B');
  v.push_back('M');
  base::PutLe32(&v, off + imageBytes);
  base::PutLe32(&v, 0);
  base::PutLe32(&v, off);
  base::PutLe32(&v, headerBytes);
  base::PutLe32(&v, uint32_t(w));
  base::PutLe32(&v, uint32_t(h));
  base::PutLe16(&v, 1);
  base::PutLe16(&v, uint16_t(bpp));
  base::PutLe32(&v, headerBytes == 108 ? kBitfields : kRgb);
  base::PutLe32(&v, imageBytes);
  base::PutLe32(&v, 2835);
  base::PutLe32(&v, 2835);
  // The count lets a reader find the end of a short palette: 64 bytes are 16 entries.
  base::PutLe32(&v, bpp == 8 ? paletteBytes / 4 : 0);
  base::PutLe32(&v, 0);
  // These five words bring the info header from 40 to 60 bytes, and the 48 zeros complete the 108
  // it declares.
  if (headerBytes == 108) {
    base::PutLe32(&v, 0x00FF0000);
    base::PutLe32(&v, 0x0000FF00);
    base::PutLe32(&v, 0x000000FF);
    base::PutLe32(&v, 0xFF000000);
    base::PutLe32(&v, 0x73524742);        // sRGB
    v.resize(v.size() + 48, 0);  // end points and gamma, unused for sRGB
  }
}

bool EncodeRows(const Raster* r, std::vector<uint8_t>* out) {
  if (!pix::ValidRaster(r)) return false;
  const bool alpha = r->hasAlpha();
  const int bpp = alpha ? 32 : 24;
  const size_t rowBytes = ((size_t(r->width) * bpp + 31) / 32) * 4;
  const size_t image = rowBytes * size_t(r->height);
  // The size fields hold 32 bits; the 200 leaves room for the headers, at most 14 + 108 bytes.
  if (image > 0xFFFFFFFFu - 200) return false;
  std::vector<uint8_t>& v = *out;
  v.clear();
  v.reserve(200 + image);
  PutHeaders(v, r->width, r->height, bpp, alpha ? 108 : 40, 0, uint32_t(image));
  const size_t start = v.size();
  // Zero filling also sets the padding at the end of each row.
  v.resize(start + image, 0);
  for (int row = 0; row < r->height; ++row) {  // bottom row first
    const int y = r->height - 1 - row;
    uint8_t* dst = v.data() + start + size_t(row) * rowBytes;
    if (r->bitsPerPixel == 24 || r->bitsPerPixel == 32) {
      std::memcpy(dst, r->row(y), size_t(r->width) * (bpp / 8));
      continue;
    }
    for (int x = 0; x < r->width; ++x) {
      // Five-byte pixels have two alphas to fold into one, so they cannot be copied as whole rows.
      const pix::Px c = pix::Load<40>(r->pixel(x, y));
      pix::Store<32>(dst + size_t(x) * 4, c);
    }
  }
  return true;
}

// Out of memory is a refusal, not an exception.
bool Encode(const Raster* r, std::vector<uint8_t>* out) {
  try {
    return EncodeRows(r, out);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

bool NU_PutBITMAPMemory(const Raster* r, std::unique_ptr<uint8_t[]>* out, size_t* size) {
  std::vector<uint8_t> v;
  if (!out || !size || !Encode(r, &v)) return false;
  out->reset(new (std::nothrow) uint8_t[v.size()]);
  if (!*out) return false;
  std::memcpy(out->get(), v.data(), v.size());
  *size = v.size();
  return true;
}

bool NU_PutBITMAPFile(const char* path, const Raster* r) {
  std::vector<uint8_t> v;
  return path && Encode(r, &v) && base::WriteFileAtomic(path, v);
}

namespace {

void EncodeIndexed(int width, int height, const uint8_t* indices, const uint32_t* palette, int paletteSize,
                   std::vector<uint8_t>* result) {
  std::vector<uint8_t>& out = *result;
  // The file pads each row to four bytes, 5 pixels to 8, while the caller's indices are packed at
  // width bytes a row.
  const size_t rowBytes = (size_t(width) + 3) & ~size_t(3);
  const size_t image = rowBytes * size_t(height);
  out.reserve(14 + 40 + 1024 + image);
  PutHeaders(out, width, height, 8, 40, uint32_t(paletteSize) * 4, uint32_t(image));
  for (int i = 0; i < paletteSize; ++i) {  // colour word to B G R 0
    const uint32_t c = palette[i];
    // Colour words hold blue in bits 16 to 23, the reverse of Layout::palette: 0x00112233 is
    // written as 11 22 33 00.
    out.push_back(uint8_t(c >> 16));
    out.push_back(uint8_t(c >> 8));
    out.push_back(uint8_t(c));
    out.push_back(0);
  }
  const size_t start = out.size();
  out.resize(start + image, 0);
  for (int row = 0; row < height; ++row)
    std::memcpy(out.data() + start + size_t(row) * rowBytes, indices + size_t(height - 1 - row) * width,
                size_t(width));
}

}  // namespace

bool NU_PutIndexedBITMAPMemory(int width, int height, const uint8_t* indices, const uint32_t* palette,
                               int paletteSize, std::vector<uint8_t>* out) {
  if (!out || !indices || !palette || paletteSize < 1 || paletteSize > 256 ||
      !RasterSizeAllowed(width, height))
    return false;
  // EncodeIndexed appends, so old contents would end up in front of the file header.
  out->clear();
  try {
    EncodeIndexed(width, height, indices, palette, paletteSize, out);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool NU_PutIndexedBITMAPFile(const char* path, int width, int height, const uint8_t* indices,
                             const uint32_t* palette, int paletteSize) {
  std::vector<uint8_t> v;
  return path && NU_PutIndexedBITMAPMemory(width, height, indices, palette, paletteSize, &v) &&
         base::WriteFileAtomic(path, v);
}

}  // namespace imaging
