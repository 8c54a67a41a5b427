/*
 * Decodes a HEIC or AVIF picture held in memory into a B G R (A) raster. DecodeHeif admits the
 * bytes by their "ftyp" brands, then Decode opens a libheif context over them, checks the primary
 * picture's size before spending work on it, has it decoded to interleaved 8-bit samples, copies
 * those into a raster and converts the raster to sRGB with what ProfileOf finds. The libheif
 * objects sit in unique_ptrs with the small deleters below, so an early return releases them, the
 * context last. Progress runs to 90 during decoding and to the end after the copy.
 */
#include "imaging/codecs/heif_codec.h"

#include <libheif/heif.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "imaging/codecs/colour_profile.h"
#include "imaging/codecs/file_density.h"
#include "imaging/parallel.h"

namespace codecs {

namespace {

struct FreeContext {
  void operator()(heif_context* c) const { heif_context_free(c); }
};
struct FreeHandle {
  void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct FreeImage {
  void operator()(heif_image* i) const { heif_image_release(i); }
};
struct FreeOptions {
  void operator()(heif_decoding_options* o) const { heif_decoding_options_free(o); }
};
struct FreeNclx {
  void operator()(heif_color_profile_nclx* n) const { heif_nclx_color_profile_free(n); }
};

// call_once lets decodes start on several threads at once and still runs heif_init a single time.
void InitLibrary() {
  static std::once_flag once;
  std::call_once(once, [] { heif_init(nullptr); });
}

// The subcode counts only when the main code is not one of the listed ones: invalid input that
// broke a libheif limit becomes TooLarge, other invalid input Damaged.
CodecStatus StatusOf(const heif_error& e) {
  switch (e.code) {
    case heif_error_Ok: return CodecStatus::Ok;
    case heif_error_Unsupported_filetype:
    case heif_error_Unsupported_feature:
    case heif_error_Plugin_loading_error: return CodecStatus::Unsupported;
    case heif_error_Memory_allocation_error: return CodecStatus::TooLarge;
    default:
      return e.subcode == heif_suberror_Security_limit_exceeded ? CodecStatus::TooLarge
                                                                 : CodecStatus::Damaged;
  }
}

// Reads four bytes at b without looking for a terminator; the caller makes sure they exist.
bool Brand(const uint8_t* b, const char* name) { return std::memcmp(b, name, 4) == 0; }

// The profile to convert from: the embedded ICC profile, else one built
// from the numbered primaries and transfer when they are not sRGB's.
// Wide-gamut HDR transfers (PQ, HLG) are not mapped and stay as decoded.
IccProfile ProfileOf(const heif_image_handle* h, const heif_image* img) {
  // A size of 0 gives an empty profile and moves on to the nclx numbers, as does a failed read.
  IccProfile icc(heif_image_handle_get_raw_color_profile_size(h));
  if (!icc.empty() && heif_image_handle_get_raw_color_profile(h, icc.data()).code == heif_error_Ok)
    return icc;
  // libheif may hand out a profile along with an error (unknown primaries).
  heif_color_profile_nclx* raw = nullptr;
  // The decoded image's description is asked for first, the handle's only when that fails.
  const bool fromImage = heif_image_get_nclx_color_profile(img, &raw).code == heif_error_Ok;
  // Ownership is taken before the result is looked at, so a profile delivered together with an
  // error is freed too.
  std::unique_ptr<heif_color_profile_nclx, FreeNclx> nclx(raw);
  if (!fromImage) {
    // raw still points to what nclx owns. Were it not cleared, a second call that sets nothing
    // would make reset free that object and keep the dead pointer.
    raw = nullptr;
    const bool fromHandle = heif_image_handle_get_nclx_color_profile(h, &raw).code == heif_error_Ok;
    nclx.reset(raw);
    if (!fromHandle) return {};
  }
  if (!nclx) return {};
  // Primaries are tested before the transfer: a picture with BT.709 primaries gets an empty
  // profile whatever its curve.
  const int primaries = nclx->color_primaries;
  if (primaries == heif_color_primaries_ITU_R_BT_709_5 || primaries == heif_color_primaries_unspecified)
    return {};
  ToneCurve curve;
  switch (nclx->transfer_characteristics) {
    case heif_transfer_characteristic_IEC_61966_2_1:
    case heif_transfer_characteristic_unspecified: curve = ToneCurve::Srgb; break;
    // BT.601 and both BT.2020 depths use the same curve shape as BT.709.
    case heif_transfer_characteristic_ITU_R_BT_709_5:
    case heif_transfer_characteristic_ITU_R_BT_601_6:
    case heif_transfer_characteristic_ITU_R_BT_2020_2_10bit:
    case heif_transfer_characteristic_ITU_R_BT_2020_2_12bit: curve = ToneCurve::Bt709; break;
    case heif_transfer_characteristic_linear: curve = ToneCurve::Linear; break;
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_M: curve = ToneCurve::Gamma22; break;
    default: return {};
  }
  const Chromaticities c = {nclx->color_primary_red_x,   nclx->color_primary_red_y,
                            nclx->color_primary_green_x, nclx->color_primary_green_y,
                            nclx->color_primary_blue_x,  nclx->color_primary_blue_y,
                            nclx->color_primary_white_x, nclx->color_primary_white_y};
  return RgbIccProfile(c, curve);
}

// Interleaved R G B (A) rows of the decoded picture into the raster's B G R (A).
void CopyPixels(const uint8_t* plane, int stride, imaging::Raster* r) {
  // The same bpp steps through source and target, so the plane must have as many channels as the
  // raster. Decode ensures this by using one alpha flag for both.
  const int bpp = r->bytesPerPixel();
  par::ForBands(r->height, 64, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      // stride can exceed width * bpp because of row padding; the cast keeps the product from
      // overflowing int on large pictures.
      const uint8_t* s = plane + static_cast<size_t>(y) * stride;
      uint8_t* d = r->row(y);
      for (int x = 0; x < r->width; ++x, s += bpp, d += bpp) {
        d[0] = s[2];
        d[1] = s[1];
        d[2] = s[0];
        if (bpp == 4) d[3] = s[3];
      }
    }
  });
}

// libheif may report tiles from its decoding threads.
struct Progress {
  ProgressMeter* meter;
  // Starts at 1 so that OnProgress can divide even if no start was reported.
  int total = 1;
  std::mutex lock;
};

void OnStart(heif_progress_step, int max, void* p) {
  auto* pr = static_cast<Progress*>(p);
  std::lock_guard<std::mutex> hold(pr->lock);
  pr->total = max > 0 ? max : 1;
}
void OnProgress(heif_progress_step, int done, void* p) {
  auto* pr = static_cast<Progress*>(p);
  std::lock_guard<std::mutex> hold(pr->lock);
  // Scales the tiles to 0..90: 3 of 12 done gives 3 * 90 / 12 = 22. The callback cannot return a
  // value, so a stop is picked up by the Step(90) after decoding.
  pr->meter->Step(int64_t(done) * 90 / pr->total);
}
// Nothing to do here: Decode itself finishes the meter after the copy and colour conversion.
void OnEnd(heif_progress_step, void*) {}

CodecStatus Decode(const uint8_t* data, size_t size, const CodecJob& job, imaging::RasterPtr* out) {
  InitLibrary();
  std::unique_ptr<heif_context, FreeContext> ctx(heif_context_alloc());
  if (!ctx) return CodecStatus::TooLarge;
  heif_context_set_maximum_image_size_limit(ctx.get(), imaging::kMaxRasterSide);
  heif_context_set_max_decoding_threads(ctx.get(), par::CoreBudget());
  // The context refers to data instead of copying it, so the bytes must stay in place until ctx is
  // destroyed at the end of Decode.
  heif_error e = heif_context_read_from_memory_without_copy(ctx.get(), data, size, nullptr);
  if (e.code != heif_error_Ok) return StatusOf(e);
  heif_image_handle* rawHandle = nullptr;
  e = heif_context_get_primary_image_handle(ctx.get(), &rawHandle);
  if (e.code != heif_error_Ok) return StatusOf(e);
  std::unique_ptr<heif_image_handle, FreeHandle> handle(rawHandle);
  const int64_t w = heif_image_handle_get_width(handle.get()), h = heif_image_handle_get_height(handle.get());
  // A zero or negative side means a broken header, while a positive size beyond the raster limits
  // is merely too large.
  if (!imaging::RasterSizeAllowed(w, h)) return w > 0 && h > 0 ? CodecStatus::TooLarge : CodecStatus::Damaged;
  if (!FileCanHoldPixels(size, uint64_t(w) * uint64_t(h))) return CodecStatus::Damaged;
  const bool alpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
  ProgressMeter meter(job, 100);
  Progress progress;
  progress.meter = &meter;
  std::unique_ptr<heif_decoding_options, FreeOptions> options(heif_decoding_options_alloc());
  // Brings deeper pictures down to 8 bits, which the check on the decoded plane and CopyPixels
  // depend on.
  options->convert_hdr_to_8bit = 1;
  options->start_progress = OnStart;
  options->on_progress = OnProgress;
  options->end_progress = OnEnd;
  options->progress_user_data = &progress;
  heif_image* rawImage = nullptr;
  e = heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB,
                        alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get());
  if (e.code != heif_error_Ok) return StatusOf(e);
  std::unique_ptr<heif_image, FreeImage> image(rawImage);
  if (!meter.Step(90)) return CodecStatus::Stopped;
  int stride = 0;
  const uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
  // The raster takes its size from the decoded image, not from the w and h that the handle
  // announced.
  const int iw = heif_image_get_width(image.get(), heif_channel_interleaved);
  const int ih = heif_image_get_height(image.get(), heif_channel_interleaved);
  // CopyPixels reads whole rows of 3 or 4 bytes per pixel: 100 pixels with alpha need a stride of
  // at least 400.
  if (!plane || iw <= 0 || ih <= 0 || stride < iw * (alpha ? 4 : 3) ||
      heif_image_get_bits_per_pixel_range(image.get(), heif_channel_interleaved) != 8)
    return CodecStatus::Damaged;
  out->reset(NewDecodedRaster(iw, ih, alpha));
  if (!*out) return CodecStatus::TooLarge;
  CopyPixels(plane, stride, out->get());
  ConvertToSrgb(out->get(), ProfileOf(handle.get(), image.get()));
  meter.Finish();
  return CodecStatus::Ok;
}

}  // namespace

bool IsHeifFile(const uint8_t* d, size_t n, bool* avif) {
  // Box layout: size in bytes 0-3, "ftyp" in 4-7, major brand in 8-11, minor version in 12-15,
  // compatible brands from 16. Sixteen bytes cover the fixed part; when this test fails, *avif is
  // left unset.
  if (n < 16 || !Brand(d + 4, "ftyp")) return false;
  const size_t boxSize = (size_t(d[0]) << 24) | (size_t(d[1]) << 16) | (size_t(d[2]) << 8) | d[3];
  // A declared size below 16 still admits the major brand, and one beyond the data is cut to n.
  // With a box of 24 bytes the loop visits offsets 8, 16 and 20.
  const size_t end = std::min(n, boxSize < 16 ? size_t(16) : boxSize);
  // Files can list brands of both kinds, and then the major brand decides: "mif1" with a
  // compatible "avif" counts as AVIF, "heic" with a compatible "avif" does not.
  bool heif = false, av1 = false;
  // The major brand, then the compatible brands after the minor version.
  for (size_t at = 8; at + 4 <= end; at += at == 8 ? 8 : 4) {
    const uint8_t* b = d + at;
    if (Brand(b, "avif") || Brand(b, "avis")) av1 = true;
    else if (Brand(b, "heic") || Brand(b, "heix") || Brand(b, "hevc") || Brand(b, "hevx") ||
             Brand(b, "heim") || Brand(b, "heis") || Brand(b, "mif1") || Brand(b, "msf1"))
      heif = true;
  }
  *avif = av1 && (!heif || Brand(d + 8, "avif") || Brand(d + 8, "avis") || Brand(d + 8, "mif1"));
  return heif || av1;
}

imaging::Raster* DecodeHeif(const uint8_t* data, size_t size, const CodecJob& job, CodecStatus* status) {
  bool avif;
  // data is tested first because IsHeifFile reads from it. avif is needed only for the call, as
  // one decoder serves both kinds.
  if (!data || !IsHeifFile(data, size, &avif) || size > INT32_MAX) {
    *status = CodecStatus::Damaged;
    return nullptr;
  }
  imaging::RasterPtr r;
  *status = Decode(data, size, job, &r);
  // On success the caller becomes the owner; otherwise r frees whatever Decode had already put
  // there.
  return *status == CodecStatus::Ok ? r.release() : nullptr;
}

}  // namespace codecs
