/*
 * Decodes a TIFF held in memory through libtiff, by one of two routes. DecodeTiff checks the
 * dimensions, and whether the file is long enough to fill them, before it allocates the raster.
 * DirectLayout then decides whether the samples are interleaved 8- or 16-bit RGB or grey; if so,
 * ReadDirect fetches tiles or strips and ConvertRow turns them into the raster's B G R (A) rows.
 * Other layouts go through libtiff's own RGBA conversion in ReadGeneric. An embedded colour
 * profile is applied last, to the finished raster.
 */
#include "imaging/codecs/tiff_codec.h"

#include <tiffio.h>

#include "imaging/codecs/colour_profile.h"
#include "imaging/codecs/tiff_memory.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <vector>

namespace codecs {

namespace {

// ---- reading the common layouts directly ------------------------------------
struct Layout {
  int samples = 0;       // per pixel
  int bits = 8;          // 8 or 16
  int colours = 3;       // 3 RGB or 1 grey
  int alpha = -1;        // sample index of alpha, or -1
  bool associated = false;
  bool whiteIsZero = false;
};

// Returns sample i of a pixel as 8 bits. The 16-bit value is copied out because p need not be
// aligned, and libtiff has already put it in the machine's byte order. Scaling rounds to nearest:
// 65535 gives 255 and 32768 gives 128.
uint8_t Sample(const uint8_t* p, int bits, int i) {
  if (bits == 8) return p[i];
  uint16_t v;
  std::memcpy(&v, p + 2 * i, 2);
  return static_cast<uint8_t>((v * 255u + 32767u) / 65535u);
}

// dst must have four bytes per pixel whenever l.alpha is set; DecodeTiff ensures this by creating
// the raster from the same field. The source step uses all samples of a pixel, so extra ones
// beyond alpha are passed over.
void ConvertRow(const uint8_t* src, int count, const Layout& l, uint8_t* dst, int outBytes) {
  for (int x = 0; x < count; ++x, dst += outBytes) {
    const uint8_t* p = src + static_cast<size_t>(x) * l.samples * (l.bits / 8);
    uint8_t c[3];
    for (int i = 0; i < 3; ++i) c[i] = Sample(p, l.bits, l.colours == 3 ? i : 0);
    if (l.whiteIsZero) for (auto& v : c) v = static_cast<uint8_t>(255 - v);
    if (l.alpha >= 0) {
      const unsigned a = Sample(p, l.bits, l.alpha);
      // Associated alpha means the colours are already multiplied by it, while the raster keeps
      // straight alpha. A stored 64 under alpha 128 becomes (16320 + 64) / 128 = 128. The limit of
      // 255 catches colours larger than their alpha, and alpha 0 gives black instead of a division
      // by zero.
      if (l.associated)
        for (auto& v : c) v = a ? static_cast<uint8_t>(std::min(255u, (v * 255u + a / 2) / a)) : 0;
      dst[3] = static_cast<uint8_t>(a);
    }
    dst[0] = c[2];
    dst[1] = c[1];
    dst[2] = c[0];
  }
}

// Fills *l and returns true when ConvertRow can read the samples as they are; false sends the file
// to ReadGeneric. A file without a photometric tag, with separate planes or with palette, YCbCr or
// CMYK colour ends up there.
bool DirectLayout(TIFF* t, Layout* l) {
  uint16_t spp = 1, bps = 1, photo = 0, planar = 1, format = 1, extraCount = 0;
  uint16_t* extra = nullptr;
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &spp);
  TIFFGetFieldDefaulted(t, TIFFTAG_BITSPERSAMPLE, &bps);
  TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLEFORMAT, &format);
  if (!TIFFGetField(t, TIFFTAG_PHOTOMETRIC, &photo)) return false;
  TIFFGetFieldDefaulted(t, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
  if (planar != PLANARCONFIG_CONTIG || format != SAMPLEFORMAT_UINT || (bps != 8 && bps != 16))
    return false;
  if (photo == PHOTOMETRIC_RGB) l->colours = 3;
  else if (photo == PHOTOMETRIC_MINISBLACK || photo == PHOTOMETRIC_MINISWHITE) l->colours = 1;
  else return false;
  if (spp < l->colours) return false;
  l->samples = spp;
  l->bits = bps;
  l->whiteIsZero = photo == PHOTOMETRIC_MINISWHITE;
  // The first extra sample follows the colours, so alpha is index 3 for RGB and 1 for grey. It is
  // taken as straight alpha unless it is marked associated. Surplus samples with no tag describing
  // them leave alpha at -1.
  if (spp > l->colours && extraCount > 0 && extra) {
    l->alpha = l->colours;
    l->associated = extra[0] == EXTRASAMPLE_ASSOCALPHA;
  }
  return true;
}

bool ReadDirect(TIFF* t, const Layout& l, imaging::Raster* r, ProgressMeter& meter,
                CodecStatus* status) {
  const int w = r->width, h = r->height, outBytes = r->bytesPerPixel();
  if (TIFFIsTiled(t)) {
    uint32_t tw = 0, th = 0;
    TIFFGetField(t, TIFFTAG_TILEWIDTH, &tw);
    TIFFGetField(t, TIFFTAG_TILELENGTH, &th);
    const tmsize_t tileSize = TIFFTileSize(t), rowSize = TIFFTileRowSize(t);
    // The row loop below indexes the buffer by rowSize for up to th rows, so the tile must be at
    // least that large. Zero tile dimensions would also keep the loops from advancing.
    if (tw == 0 || th == 0 || tileSize <= 0 || rowSize <= 0 || rowSize * tmsize_t(th) > tileSize)
      return false;
    std::vector<uint8_t> tile(static_cast<size_t>(tileSize));
    for (uint32_t ty = 0; ty < uint32_t(h); ty += th) {
      if (!meter.Step(ty)) return (*status = CodecStatus::Stopped), false;
      for (uint32_t tx = 0; tx < uint32_t(w); tx += tw) {
        if (TIFFReadTile(t, tile.data(), tx, ty, 0, 0) < 0) return false;
        // Tiles are stored at full size even where they overhang the picture, so the last ones are
        // cropped. At width 1000 with 256-pixel tiles, the tile at 768 supplies 232 columns.
        const int cols = static_cast<int>(std::min<uint32_t>(tw, w - tx));
        for (uint32_t y = ty; y < std::min<uint32_t>(ty + th, h); ++y)
          ConvertRow(&tile[(y - ty) * rowSize], cols, l, r->row(y) + size_t(tx) * outBytes, outBytes);
      }
    }
    return true;
  }
  uint32_t rps = 0;
  TIFFGetFieldDefaulted(t, TIFFTAG_ROWSPERSTRIP, &rps);
  // A file without the tag gets libtiff's default, a huge number meaning one strip for the whole
  // picture. Limiting it to h keeps the size check and the loop's additions within range.
  if (rps == 0 || rps > uint32_t(h)) rps = h;
  const tmsize_t line = TIFFScanlineSize(t), stripSize = TIFFStripSize(t);
  if (line <= 0 || stripSize < line * tmsize_t(rps)) return false;
  std::vector<uint8_t> strip(static_cast<size_t>(stripSize));
  for (uint32_t y0 = 0, s = 0; y0 < uint32_t(h); y0 += rps, ++s) {
    if (!meter.Step(y0)) return (*status = CodecStatus::Stopped), false;
    const uint32_t rows = std::min<uint32_t>(rps, h - y0);
    // The last strip may be shorter: 100 rows in strips of 64 leave 36 for strip 1. Only the bytes
    // of those rows are asked for, and fewer than that fails the decode.
    if (TIFFReadEncodedStrip(t, s, strip.data(), line * rows) < line * tmsize_t(rows)) return false;
    for (uint32_t y = 0; y < rows; ++y) ConvertRow(&strip[y * line], w, l, r->row(y0 + y), outBytes);
  }
  return true;
}

// ---- every other layout through libtiff's RGBA interface ---------------------
bool ReadGeneric(TIFF* t, imaging::Raster* r, ProgressMeter& meter, CodecStatus* status) {
  char message[1024];
  TIFFRGBAImage img;
  if (!TIFFRGBAImageOK(t, message) || !TIFFRGBAImageBegin(&img, t, 0, message)) {
    *status = CodecStatus::Unsupported;
    return false;
  }
  // libtiff delivers rows bottom-up unless told otherwise; with this set, buffer row y matches
  // raster row y0 + y.
  img.req_orientation = ORIENTATION_TOPLEFT;
  const int w = r->width, h = r->height, chunk = 64, outBytes = r->bytesPerPixel();
  std::vector<uint32_t> buf(static_cast<size_t>(w) * chunk);
  bool good = true;
  for (int y0 = 0; y0 < h && good; y0 += chunk) {
    if (!meter.Step(y0)) {
      *status = CodecStatus::Stopped;
      good = false;
      break;
    }
    const int rows = std::min(chunk, h - y0);
    img.row_offset = y0;
    img.col_offset = 0;
    if (!TIFFRGBAImageGet(&img, buf.data(), w, rows)) {
      good = false;
      break;
    }
    for (int y = 0; y < rows; ++y) {
      uint8_t* d = r->row(y0 + y);
      const uint32_t* s = &buf[static_cast<size_t>(y) * w];
      for (int x = 0; x < w; ++x, d += outBytes) {
        const uint32_t p = s[x];
        unsigned cr = TIFFGetR(p), cg = TIFFGetG(p), cb = TIFFGetB(p), a = TIFFGetA(p);
        if (outBytes == 4) {
          // Alpha 255 needs no change and alpha 0 would divide by zero. In between, a colour of
          // 100 under alpha 200 becomes (25500 + 100) / 200 = 128.
          if (a && a < 255) {  // libtiff hands out premultiplied colour
            cr = std::min(255u, (cr * 255 + a / 2) / a);
            cg = std::min(255u, (cg * 255 + a / 2) / a);
            cb = std::min(255u, (cb * 255 + a / 2) / a);
          }
          d[3] = static_cast<uint8_t>(a);
        }
        d[0] = static_cast<uint8_t>(cb);
        d[1] = static_cast<uint8_t>(cg);
        d[2] = static_cast<uint8_t>(cr);
      }
    }
  }
  // Reached by stopped and failed reads as well, because the loop breaks out instead of returning;
  // img holds memory that must be released.
  TIFFRGBAImageEnd(&img);
  return good;
}

// The most sample bytes one byte of the file can stand for under each
// compression: PackBits 128 from 2, LZW 4096 from a 12-bit code, Deflate
// 1032, JPEG one bit per 8 x 8 block of the most subsampled channel (9216
// under 4 x 4 subsampling, rounded up). Fax codes spend at least one bit on
// a row. Others, e.g. LZMA or Zstandard, are held to 65536.
bool SizeCanHoldSamples(TIFF* t, size_t size, uint32_t h) {
  uint16_t compression = COMPRESSION_NONE, planar = PLANARCONFIG_CONTIG, spp = 1;
  TIFFGetFieldDefaulted(t, TIFFTAG_COMPRESSION, &compression);
  TIFFGetFieldDefaulted(t, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(t, TIFFTAG_SAMPLESPERPIXEL, &spp);
  const uint64_t line = TIFFScanlineSize64(t);
  // libtiff returns 0 when it cannot work out the row size. Let through, it would make samples 0
  // and any file would seem long enough.
  if (line == 0) return false;
  // With separate planes a scanline covers one channel only, so the total is multiplied by the
  // number of samples per pixel.
  const uint64_t samples = line * h * (planar == PLANARCONFIG_SEPARATE ? spp : 1);
  uint64_t ratio = 65536;
  switch (compression) {
    case COMPRESSION_NONE: ratio = 1; break;
    case COMPRESSION_PACKBITS: ratio = 64; break;
    case COMPRESSION_LZW: ratio = 2731; break;
    case COMPRESSION_DEFLATE:
    case COMPRESSION_ADOBE_DEFLATE: ratio = 1032; break;
    case COMPRESSION_JPEG:
    case COMPRESSION_OJPEG: ratio = 16384; break;
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTRLEW:
    case COMPRESSION_CCITTFAX3:
    // One bit per row is the least possible, so 3000 rows need at least 375 bytes.
    case COMPRESSION_CCITTFAX4: return uint64_t(size) * 8 >= h;
    default: break;
  }
  return uint64_t(size) * ratio >= samples;
}

}  // namespace

imaging::Raster* DecodeTiff(const uint8_t* data, size_t size, const CodecJob& job,
                            CodecStatus* status) {
  *status = CodecStatus::Damaged;
  if (size < 8 || !((data[0] == 'I' && data[1] == 'I') || (data[0] == 'M' && data[1] == 'M')))
    return nullptr;
  // Declared before t so that it is destroyed after it: the open TIFF reads through this struct.
  // The m in the mode turns off memory mapping.
  MemFile f;
  f.data = data;
  f.size = size;
  TiffPtr t(OpenMem(&f, "rm"));
  if (!t) return nullptr;
  uint32_t w = 0, h = 0;
  TIFFGetField(t.get(), TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(t.get(), TIFFTAG_IMAGELENGTH, &h);
  // w and h stay 0 when their tags are missing, which counts as damage and not as a picture that
  // is too large.
  if (!imaging::RasterSizeAllowed(w, h)) {
    *status = w && h ? CodecStatus::TooLarge : CodecStatus::Damaged;
    return nullptr;
  }
  if (!SizeCanHoldSamples(t.get(), size, h)) return nullptr;
  uint16_t extraCount = 0;
  uint16_t* extra = nullptr;
  TIFFGetFieldDefaulted(t.get(), TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
  Layout l;
  const bool direct = DirectLayout(t.get(), &l);
  // The raster's channel count must suit the route chosen: ConvertRow writes alpha when the layout
  // names one, while ReadGeneric goes by the raster's own bytes per pixel.
  const bool alpha = direct ? l.alpha >= 0 : extraCount > 0;
  imaging::RasterPtr r(NewDecodedRaster(w, h, alpha));
  if (!r) {
    *status = CodecStatus::TooLarge;
    return nullptr;
  }
  ProgressMeter meter(job, h);
  const bool good = direct ? ReadDirect(t.get(), l, r.get(), meter, status)
                           : ReadGeneric(t.get(), r.get(), meter, status);
  if (!good) return nullptr;
  uint32_t iccSize = 0;
  const uint8_t* icc = nullptr;
  // The profile's bytes belong to libtiff, so they must be used while t is still open.
  if (TIFFGetField(t.get(), TIFFTAG_ICCPROFILE, &iccSize, &icc) && icc) ConvertToSrgb(r.get(), icc, iccSize);
  // libtiff drops a tag whose data lies past the end (a cut-off profile)
  // with no more than a warning; a file cut short is refused all the same.
  if (f.ranShort) return nullptr;
  meter.Finish();
  *status = CodecStatus::Ok;
  return r.release();
}

}  // namespace codecs
