#include "imaging/codecs/png_codec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>

#include "imaging/codecs/colour_profile.h"

namespace codecs {

namespace {

struct MemSource {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
  auto* s = static_cast<MemSource*>(png_get_io_ptr(png));
  // pos never exceeds size, so the subtraction cannot wrap, whereas pos + n might.
  if (n > s->size - s->pos) png_error(png, "truncated");
  std::memcpy(out, s->data + s->pos, n);
  s->pos += n;
}

void Quiet(png_structp, png_const_charp) {}
// libpng requires that an error handler does not return.
[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Runs after setjmp; any libpng error jumps back out of it.
CodecStatus DecodeInto(png_structp png, png_infop info, size_t fileSize, const CodecJob& job,
                       imaging::Raster** result, IccProfile* icc) {
  png_set_user_limits(png, 0x7fffffff, 0x7fffffff);  // the raster limits are checked below
  png_set_chunk_malloc_max(png, 8u << 20);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  if (!imaging::RasterSizeAllowed(w, h)) return CodecStatus::TooLarge;
  // Deflate packs at most 1032 bytes into one: a file too short to hold the
  // rows is refused before the raster is allocated.
  const uint64_t rawBytes = uint64_t(h) * (1 + png_get_rowbytes(png, info));
  if (uint64_t(fileSize) * 1032 < rawBytes) return CodecStatus::Damaged;
  png_charp name = nullptr;
  png_bytep profile = nullptr;
  png_uint_32 profileSize = 0;
  int compression = 0;
  if (png_get_iCCP(png, info, &name, &compression, &profile, &profileSize) && profile)
    icc->assign(profile, profile + profileSize);
  const int type = png_get_color_type(png, info);
  const bool alpha = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  png_set_expand(png);  // palette, low-bit grey and tRNS to 8-bit channels
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_channels(png, info) != (alpha ? 4 : 3) || png_get_bit_depth(png, info) != 8)
    return CodecStatus::Unsupported;
  *result = NewDecodedRaster(w, h, alpha);
  if (!*result) return CodecStatus::TooLarge;
  imaging::Raster* r = *result;
  ProgressMeter meter(job, int64_t(passes) * h);
  for (int pass = 0; pass < passes; ++pass)
    for (png_uint_32 y = 0; y < h; ++y) {
      if (!meter.Step(int64_t(pass) * h + y)) return CodecStatus::Stopped;
      png_read_row(png, r->row(static_cast<int>(y)), nullptr);
    }
  png_read_end(png, nullptr);
  meter.Finish();
  return CodecStatus::Ok;
}

// Whether every chunk up to IEND (or the end) lies within the file. libpng
// allocates a chunk's declared length before it finds the data missing, and
// only warns about a chunk over its limit, so a short file could ask for
// gigabytes.
bool ChunksFitTheFile(const uint8_t* data, size_t size) {
  size_t pos = 8;
  while (pos < size) {
    if (size - pos < 12) return false;
    const uint32_t length = uint32_t(data[pos]) << 24 | uint32_t(data[pos + 1]) << 16 |
                            uint32_t(data[pos + 2]) << 8 | data[pos + 3];
    if (length > size - pos - 12) return false;
    if (std::memcmp(data + pos + 4, "IEND", 4) == 0) return true;
    pos += 12 + size_t(length);
  }
  return true;
}

}  // namespace

imaging::Raster* DecodePng(const uint8_t* data, size_t size, const CodecJob& job,
                           CodecStatus* status) {
  *status = CodecStatus::Damaged;
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0 || !ChunksFitTheFile(data, size)) return nullptr;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, Quiet);
  if (!png) return nullptr;
  png_infop info = png_create_info_struct(png);
  MemSource src{data, size, 0};
  imaging::Raster* result = nullptr;
  CodecStatus s = CodecStatus::Damaged;
  // Filled before the longjmp target only through the pointer, so it keeps
  // its value whatever libpng does.
  std::unique_ptr<IccProfile> icc(new IccProfile);
  if (info && setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, &src, ReadFromMemory);
    s = DecodeInto(png, info, size, job, &result, icc.get());
  }
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (s != CodecStatus::Ok) {
    imaging::zgdi_DeleteObject(result);
    result = nullptr;
  } else {
    ConvertToSrgb(result, *icc);
  }
  *status = s;
  return result;
}

}  // namespace codecs
