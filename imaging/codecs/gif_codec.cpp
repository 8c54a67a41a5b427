/*
 * Reads the first frame of a GIF held in memory and writes an indexed picture as a GIF, with
 * giflib doing the LZW work through the two memory callbacks. Decoding walks the records to the
 * first image, settles and checks the output size, and only then allocates and fills the raster
 * row by row. Encoding sends the screen, the image descriptor and the rows in that order. Both
 * directions visit interlaced rows in the same four passes and poll for a stop before each row.
 */
#include "imaging/codecs/gif_codec.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace codecs {

namespace {

struct MemSource {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

// Read callback for giflib. Near the end it hands over what is left and returns the short count,
// which giflib takes as a read failure; pos never passes size.
int ReadMem(GifFileType* g, GifByteType* buf, int n) {
  auto* s = static_cast<MemSource*>(g->UserData);
  const size_t take = std::min(static_cast<size_t>(n < 0 ? 0 : n), s->size - s->pos);
  std::memcpy(buf, s->data + s->pos, take);
  s->pos += take;
  return static_cast<int>(take);
}

int WriteMem(GifFileType* g, const GifByteType* buf, int n) {
  auto* out = static_cast<ByteBuffer*>(g->UserData);
  out->insert(out->end(), buf, buf + n);
  return n;
}

struct GifCloser {
  void operator()(GifFileType* g) const {
    int err;
    DGifCloseFile(g, &err);
  }
};
using GifPtr = std::unique_ptr<GifFileType, GifCloser>;

// Walks the records up to the first image; reads its transparent colour.
bool FindFirstImage(GifFileType* g, int* transparent) {
  *transparent = -1;
  for (;;) {
    GifRecordType type;
    if (DGifGetRecordType(g, &type) == GIF_ERROR) return false;
    // Success leaves g->Image filled in and the reader at the frame's pixel data, where DecodeGif
    // carries on.
    if (type == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(g) != GIF_ERROR;
    if (type == TERMINATE_RECORD_TYPE) return false;
    if (type != EXTENSION_RECORD_TYPE) continue;
    int code;
    GifByteType* ext = nullptr;
    if (DGifGetExtension(g, &code, &ext) == GIF_ERROR) return false;
    // ext[0] is the length of the block and its data starts at ext + 1. A later control block
    // overrides an earlier one, so the last before the image counts.
    if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4) {
      GraphicsControlBlock gcb;
      if (DGifExtensionToGCB(ext[0], ext + 1, &gcb) == GIF_OK) *transparent = gcb.TransparentColor;
    }
    // The remaining sub-blocks must be consumed, until ext turns null, before the next record type
    // can be read.
    while (ext) {
      if (DGifGetExtensionNext(g, &ext) == GIF_ERROR) return false;
    }
  }
}

// An LZW code of b bits stands for at most 2^b pixels, so a 12-bit code,
// at most 4096 pixels, is the densest: 2731 pixels per byte. The logical
// screen beyond the frame is blank; over 4 Mpx it is held to the same density.
bool SizeCanHoldFrame(size_t size, int64_t fw, int64_t fh, int64_t sw, int64_t sh) {
  constexpr uint64_t kPixelsPerByte = 2731;
  const uint64_t most = uint64_t(size) * kPixelsPerByte;
  // A 100-byte file may stand for 273,100 pixels, so a 500 x 500 frame passes and a 600 x 600 one
  // does not.
  if (uint64_t(fw) * uint64_t(fh) > most) return false;
  return uint64_t(sw) * uint64_t(sh) <= std::max<uint64_t>(most, uint64_t(1) << 22);
}

}  // namespace

imaging::Raster* DecodeGif(const uint8_t* data, size_t size, const CodecJob& job,
                           CodecStatus* status) {
  *status = CodecStatus::Damaged;
  if (size < 13 || std::memcmp(data, "GIF8", 4) != 0) return nullptr;
  // giflib keeps a pointer to src, which is declared before g so that it is destroyed after it.
  MemSource src{data, size, 0};
  int err = 0;
  GifPtr g(DGifOpen(&src, ReadMem, &err));
  if (!g) return nullptr;
  int transparent;
  if (!FindFirstImage(g.get(), &transparent)) return nullptr;
  const GifImageDesc& d = g->Image;
  // A frame's own colour table takes precedence over the shared one of the screen.
  const ColorMapObject* map = d.ColorMap ? d.ColorMap : g->SColorMap;
  if (!map || d.Width <= 0 || d.Height <= 0) return nullptr;
  // The screen grows to enclose a frame that sticks out: width 100 with a frame 20 wide at 90
  // gives 110. The pixel writes below rely on this to stay inside the raster.
  const int64_t sw = std::max<int64_t>(g->SWidth, int64_t(d.Left) + d.Width);
  const int64_t sh = std::max<int64_t>(g->SHeight, int64_t(d.Top) + d.Height);
  if (!imaging::RasterSizeAllowed(sw, sh)) {
    *status = CodecStatus::TooLarge;
    return nullptr;
  }
  // Tested before allocation, so a tiny file cannot claim a huge raster.
  if (!SizeCanHoldFrame(size, d.Width, d.Height, sw, sh)) return nullptr;
  const bool covers = d.Left == 0 && d.Top == 0 && d.Width == sw && d.Height == sh;
  const bool alpha = transparent >= 0 || !covers;
  imaging::RasterPtr r(NewDecodedRaster(sw, sh, alpha));
  if (!r) {
    *status = CodecStatus::TooLarge;
    return nullptr;
  }
  std::vector<GifPixelType> line(d.Width);
  // Start row and step of each interlace pass. Ten rows arrive as 0, 8, then 4, then 2, 6, then 1,
  // 3, 5, 7, 9.
  static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
  const int passes = d.Interlace ? 4 : 1;
  const int outBytes = r->bytesPerPixel();
  ProgressMeter meter(job, d.Height);
  int done = 0;
  for (int pass = 0; pass < passes; ++pass) {
    const int start = d.Interlace ? kStart[pass] : 0, step = d.Interlace ? kStep[pass] : 1;
    // done counts rows across the passes, whereas y starts over in each, so the percentage only
    // rises.
    for (int y = start; y < d.Height; y += step, ++done) {
      if (!meter.Step(done)) {
        *status = CodecStatus::Stopped;
        return nullptr;
      }
      if (DGifGetLine(g.get(), line.data(), d.Width) == GIF_ERROR) return nullptr;
      uint8_t* dst = r->pixel(d.Left, d.Top + y);
      for (int x = 0; x < d.Width; ++x, dst += outBytes) {
        const int index = line[x];
        if (index >= map->ColorCount) return nullptr;  // index past the palette
        // Skipping is enough because the raster starts zero-filled, which means alpha 0.
        if (index == transparent) continue;            // stays transparent
        const GifColorType& c = map->Colors[index];
        dst[0] = c.Blue;
        dst[1] = c.Green;
        dst[2] = c.Red;
        if (alpha) dst[3] = 255;
      }
    }
  }
  meter.Finish();
  *status = CodecStatus::Ok;
  return r.release();
}

CodecStatus EncodeGif(const IndexedImage& image, bool interlace, const CodecJob& job,
                      ByteBuffer* out) {
  if (image.width <= 0 || image.height <= 0 || image.width > 65535 || image.height > 65535 ||
      image.palette.empty() || !image.Valid())
    return CodecStatus::BadArgument;
  // Colour tables have a power-of-two length: 5 colours need 3 bits and a table of 8, whose spare
  // entries stay black.
  int bits = 1;
  while ((1u << bits) < image.palette.size()) ++bits;
  GifColorType colours[256] = {};
  for (size_t i = 0; i < image.palette.size(); ++i) {
    // Palette words hold red in the lowest byte, then green, then blue.
    colours[i].Red = static_cast<GifByteType>(image.palette[i]);
    colours[i].Green = static_cast<GifByteType>(image.palette[i] >> 8);
    colours[i].Blue = static_cast<GifByteType>(image.palette[i] >> 16);
  }
  out->clear();
  ColorMapObject* map = GifMakeMapObject(1 << bits, colours);
  if (!map) return CodecStatus::CannotWrite;
  int err = 0;
  GifFileType* g = EGifOpen(out, WriteMem, &err);
  CodecStatus s = CodecStatus::CannotWrite;
  if (g && EGifPutScreenDesc(g, image.width, image.height, bits, 0, map) != GIF_ERROR &&
      EGifPutImageDesc(g, 0, 0, image.width, image.height, interlace, nullptr) != GIF_ERROR) {
    s = CodecStatus::Ok;
    static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
    ProgressMeter meter(job, image.height);
    int done = 0;
    for (int pass = 0; pass < (interlace ? 4 : 1) && s == CodecStatus::Ok; ++pass) {
      const int start = interlace ? kStart[pass] : 0, step = interlace ? kStep[pass] : 1;
      for (int y = start; y < image.height; y += step, ++done) {
        if (!meter.Step(done)) {
          s = CodecStatus::Stopped;
          break;
        }
        auto* row = const_cast<GifPixelType*>(&image.indices[size_t(y) * image.width]);
        if (EGifPutLine(g, row, image.width) == GIF_ERROR) {
          s = CodecStatus::CannotWrite;
          break;
        }
      }
    }
    if (s == CodecStatus::Ok) meter.Finish();
  }
  // Closing writes the trailer and frees g, so it runs after a stop or failure too. Its own
  // failure counts only if all went well before.
  if (g && EGifCloseFile(g, &err) == GIF_ERROR && s == CodecStatus::Ok) s = CodecStatus::CannotWrite;
  GifFreeMapObject(map);
  // Past the argument checks, the caller gets either a complete file or an empty buffer.
  if (s != CodecStatus::Ok) out->clear();
  return s;
}

}  // namespace codecs
